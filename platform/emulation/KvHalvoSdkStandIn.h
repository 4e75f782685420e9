#pragma once

#include "platform/emulation/EmulatedJavaVm.h"
#include "platform/emulation/PlatformServices.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Kavenor::Emulation {

// The platform's Java SDK object ("com.kavenor.halvo.api.KvHalvoSdk") of the emulated phone. Its
// profiles are the settings "platform.device.profiles" ({gamerProfileId, playerId, handle, accessToken,
// locale {language, country, variant}}), "platform.device.loggedInProfile" names the one logged in at
// start (none: nobody), and tests script logins, logouts and switches. Every answer and event comes on
// the emulated Java thread, through the proxies the managed side handed over.
//
// Cloud-save slots are kept per profile as files of the slot's bytes under the persistent data folder
// ("platform.device.cloudSaveFolder", default "KavenorCloudSave"), written atomically; folder and file
// names are the hexadecimal of the profile and slot ids. Tests inject a conflict (the device's and the
// cloud's copy; settled by resolveConflict, which writes the kept copy), error statuses per operation,
// or hold every answer back. The leaderboard, stats and achievement services are PlatformServices.
class KvHalvoSdkStandIn final : public JavaInstance {
public:
    static constexpr const char* CLASS_NAME = "com.kavenor.halvo.api.KvHalvoSdk";

    struct Profile {
        std::string gamerProfileId;
        std::string playerId;
        std::string handle;
        std::string accessToken;
        std::string language;
        std::string country;
        std::optional<std::string> variant;
    };
    using Bytes = std::vector<uint8_t>;

    explicit KvHalvoSdkStandIn(EmulatedJavaVm& vm);

    engine::JavaValue Call(EmulatedJavaVm& vm, std::string_view method,
                           std::span<const engine::JavaArgument> arguments) override;

    // Scripts (any thread): each change sends a user-state event (current, previous) on the Java thread.
    void AddProfile(Profile profile);
    void LogIn(const std::string& gamerProfileId);
    void LogOut();
    // The player opens or closes the platform's menu.
    void ShowMenu(bool visible);
    // The next save or read of the slot for the logged-in profile answers SlotConflict with these copies.
    void InjectConflict(const std::string& slotId, Bytes local, Bytes remote);
    // The next request of the operation ("saveSlot", "readSlot", "resolveConflict", "getPlayerIdentities",
    // ...) answers `status`.
    void InjectStatus(const std::string& operation, int32_t status);
    // While held, the cloud-save answers wait (a request the platform never answers, unless released);
    // releasing sends the waiting ones, in order.
    void HoldAnswers(bool hold);
    void ReleaseHeldAnswers();
    size_t _pHeldAnswerCount() const;

    // The platform's leaderboards, stats and achievements; their answers follow the held and injected
    // statuses above too.
    PlatformServices& Services() { return _services; }

    // What the cloud holds in a profile's slot; none when nothing.
    std::optional<Bytes> SlotBytes(const std::string& gamerProfileId, const std::string& slotId) const;
    std::optional<std::string> _pCurrentProfileId() const;
    bool _pAccessButtonShown() const;
    std::vector<std::string> _pCalls() const;
    size_t CountCalls(std::string_view method) const;
    std::optional<std::vector<std::string>> _pLocale() const;

private:
    struct Conflict {
        Bytes local;
        Bytes remote;
    };

    engine::JavaValue Dispatch(EmulatedJavaVm& vm, std::string_view method, std::span<const engine::JavaArgument> args);
    void SendState();
    void SendEvent(std::string eventText);
    void Answer(std::shared_ptr<engine::JavaProxy> proxy, std::vector<engine::JavaValue> arguments,
                std::vector<engine::JavaObject> owned);
    // Each id is found among the profiles by its player id, else NotFound; an injected status answers
    // without a list.
    void AnswerPlayerIdentities(const std::vector<std::string>& playerIds, std::shared_ptr<engine::JavaProxy> proxy);
    void CloudRequest(std::string_view method, std::span<const engine::JavaArgument> args);
    void CloudAnswer(std::string_view method, std::span<const engine::JavaArgument> args,
                     const std::optional<std::string>& profile, const std::shared_ptr<engine::JavaProxy>& proxy,
                     const std::string& slotId, const std::optional<std::string>& data, int32_t resolution);
    std::optional<int32_t> TakeInjectedStatus(std::string_view method);
    void ServiceRequest(std::string_view method, std::span<const engine::JavaArgument> args);
    engine::JavaObject CloudResult(int32_t status, const std::optional<Bytes>& local,
                                   const std::optional<Bytes>& remote, std::vector<engine::JavaObject>& owned);
    engine::JavaObject Copy(const Bytes& bytes, std::vector<engine::JavaObject>& owned);
    std::filesystem::path SlotPath(const std::string& gamerProfileId, const std::string& slotId) const;
    const Profile* FindProfile(const std::string& gamerProfileId) const;

    EmulatedJavaVm& _vm;
    mutable std::mutex _mutex;
    std::vector<Profile> _profiles;
    std::optional<std::string> _current;
    std::optional<std::string> _lastSent;
    std::shared_ptr<engine::JavaProxy> _callback;
    std::filesystem::path _cloudFolder;
    std::map<std::string, Conflict> _conflicts;
    std::map<std::string, std::deque<int32_t>, std::less<>> _injected;
    bool _holdAnswers = false;
    std::vector<std::function<void()>> _held;
    bool _accessButtonShown = false;
    std::optional<std::vector<std::string>> _locale;
    std::vector<std::string> _calls;
    int64_t _writes = 0;
    PlatformServices _services;
};

}  // namespace Kavenor::Emulation
