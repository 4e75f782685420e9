#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The device's "open this address" (its web browser, or the app registered for the address). Only http
// and https addresses are opened; anything else is refused with a warning. Every opened address is
// recorded (tests read them); with the setting "device.openUrlsInBrowser" true the desktop's opener
// ("xdg-open") is started with the address as its one argument, never through a shell.
//   engine::UrlOpener::Open("https://help.example/faq");
class UrlOpener {
public:
    UrlOpener() = delete;

    // Whether the address was opened.
    static bool Open(std::string_view url);
    static bool IsWebAddress(std::string_view url);
    static const std::vector<std::string>& OpenedUrls();
    static void ClearOpened();
};

}  // namespace engine
