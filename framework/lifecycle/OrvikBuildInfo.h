#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Facts about the build (names, ids, versions, build number and date, platform, defines, languages, splash
// size and colour, export format) that the build pipeline writes into the text resource "BuildInfo" as
// KEY=VALUE lines (assets/resources/BuildInfo.txt). The record reads the resource on first use; each fact
// has a default for a missing or empty value. A line's key is everything before its first "=", its value
// what stands between the first and a second "=" (the rest is dropped); nothing is trimmed.
//   std::string shown = "v. " + OrvikBuildInfo::_pBundleVersion();
//   int32_t version = OrvikBuildInfo::_pVersionAsInteger();   // VERSION=1.2.3 gives 1
namespace BraskEngine::OrvikBuildInfo {

inline constexpr std::string_view LOG_TAG = "[OrvikBuildInfo] ";

// The value of the first line with exactly this key, or the default when there is none or it is empty.
std::string GetVar(std::string_view key, std::string_view defaultValue);
// The first blank-separated define of DEFINES that contains the partial key, without the partial key's
// length of leading characters (PREFIXvalue gives value for PREFIX); else the default.
std::string GetDefine(std::string_view partialKey, std::string_view defaultValue);
// _pLanguages, or a list of the default alone when it has none.
std::vector<std::string> GetLanguages(std::string_view defaultLang);
// The raw text as loaded; none before the first load (it loads nothing by itself).
std::optional<std::string> GetData();
// Parses the text in place of the resource; it replaces the whole record.
void Initialize(std::string_view data);

std::string _pAppName();
// The build number.
std::string _pBambooVersion();
std::string _pBuildDate();
std::string _pBuildId();
// The application id.
std::string _pBundleId();
// The version shown to players.
std::string _pBundleVersion();
std::string _pCertificate();
// Build defines separated by blanks.
std::string _pDefines();
std::string _pDeviceCapabilities();
std::string _pOsVersion();
std::string _pPlatform();
std::string _pProjectCode();
// "true" or "false" in any letter case, with blanks around it allowed; any other text is false.
bool _pSplitApk();
std::string _pTitle();
std::string _pVersion();
std::string _pProject();
std::string _pColour();
std::string _pExportFormat();
bool _pWantAab();
bool _pWantBitcode();
// LANGS split at each "|"; none for an empty value.
std::vector<std::string> _pLanguages();
// WIDTH and HEIGHT as integers, read once; the screen's size when missing or not an integer.
int32_t _pWidth();
int32_t _pHeight();

// The leading decimal digits of a value as an integer, for the start-up gates that compare versions and
// build numbers: "1.2.3" gives 1, and what follows the digits is logged and left out; a value without a
// leading integer (or beyond 32 bits) gives 0 with a warning.
int32_t GetVarAsInteger(std::string_view key, std::string_view defaultValue);
// VERSION and BAMBOO_VERSION read so.
int32_t _pVersionAsInteger();
int32_t _pBambooVersionAsInteger();

}  // namespace BraskEngine::OrvikBuildInfo
