#pragma once

// The device-family questions of a desktop-and-mobile Windows build, which on this platform are always no.
namespace BraskEngine::UwpUtils {

constexpr bool _pIsDeviceMobile() { return false; }
constexpr bool _pIsDeviceDesktop() { return false; }

}  // namespace BraskEngine::UwpUtils
