#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The application's version, as the build-info record gives it (BUNDLE_VERSION).
//   std::optional<AppVersionFacade::Version> version = AppVersionFacade::_pAppVersion();
namespace BraskEngine::AppVersionFacade {

// A dotted version number of two to four non-negative parts; a part not given is -1.
class Version {
public:
    Version(int32_t majorNumber, int32_t minorNumber, int32_t buildNumber = -1, int32_t revisionNumber = -1)
        : _major(majorNumber), _minor(minorNumber), _build(buildNumber), _revision(revisionNumber) {}

    // Two to four parts of decimal digits separated by "."; none for any other text.
    static std::optional<Version> Parse(std::string_view text);

    int32_t Major() const { return _major; }
    int32_t Minor() const { return _minor; }
    int32_t Build() const { return _build; }
    int32_t Revision() const { return _revision; }
    // The parts given, joined by ".".
    std::string ToString() const;

    friend bool operator==(const Version&, const Version&) = default;
    friend auto operator<=>(const Version&, const Version&) = default;

private:
    int32_t _major;
    int32_t _minor;
    int32_t _build;
    int32_t _revision;
};

// OrvikBuildInfo::_pBundleVersion.
std::string _pAppVersionString();
// That text read as a version; none when it is not one (the default "0" is not).
std::optional<Version> _pAppVersion();

}  // namespace BraskEngine::AppVersionFacade
