/*
 * Answers the platform SDK's Java methods from settings, memory and slot files under the
 * persistent data path. Call records the method's name and Dispatch picks the branch; results are
 * built as Java records in the vm and go through Answer, which posts the callback to the vm's Java
 * thread. Profile changes and menu calls reach the registered callback as events through
 * SendEvent. _mutex guards the profiles, conflicts, injected statuses and held requests, and where
 * the vm's own mutex is needed as well, _mutex is taken first. Tests or tools can steer the
 * answers by injecting statuses or conflicts and by holding requests back.
 */
#include "platform/emulation/KvHalvoSdkStandIn.h"

#include "platform/android/Base64.h"
#include "platform/emulation/JavaArguments.h"
#include "platform/emulation/JavaStatusCodes.h"
#include "platform/sdk/Event.h"
#include "platform/sdk/KavenorSdkJson.h"

#include "engine/files/FileSystem.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Kavenor::Emulation {

using engine::JavaArgument;
using engine::JavaObject;
using engine::JavaValue;

namespace {

// The two values resolveConflict takes as its second argument; they choose which copy of a
// conflict is written to the slot file.
constexpr int32_t KEEP_LOCAL = 0;
constexpr int32_t KEEP_REMOTE = 1;

// Writes each byte as two lowercase digits, so "MAIN" becomes "4d41494e". Ids can thus hold
// slashes or dots without changing the path they are put into. The cast to unsigned matters for
// bytes above 127, which would give a negative index where char is signed.
std::string Hex(std::string_view text) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        hex += DIGITS[byte >> 4];
        hex += DIGITS[byte & 15];
    }
    return hex;
}

// A missing entry and one that isn't a string both read as empty text, so a caller can't tell the
// two apart.
std::string Text(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool WriteSlotFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    // The error_code form keeps a failed folder creation from throwing; the result answered is
    // that of the write alone.
    std::filesystem::create_directories(path.parent_path(), error);
    return engine::FileSystem::WriteFileAtomically(path, bytes);
}

std::shared_ptr<engine::JavaProxy> proxyOf(std::span<const JavaArgument> args) {
    // The callback is the last argument of a request, whatever stands before it. With no arguments
    // index 0 is asked for, and Arg throws.
    return Arg<std::shared_ptr<engine::JavaProxy>>(args, args.empty() ? 0 : args.size() - 1, "callback");
}

std::string slotOf(std::string_view method, std::span<const JavaArgument> args) {
    return method == "getSlotIds" ? std::string() : Arg<std::string>(args, 0, method);
}

std::optional<std::string> dataOf(std::string_view method, std::span<const JavaArgument> args) {
    // Both a Java null and a method other than saveSlot give no data; a saveSlot without the
    // argument throws.
    return method == "saveSlot" ? StringArg(args, 1, method) : std::nullopt;
}

int32_t resolutionOf(std::string_view method, std::span<const JavaArgument> args) {
    // -1 is neither KEEP_LOCAL nor KEEP_REMOTE, so it can't pass for a choice.
    return method == "resolveConflict" ? Arg<int32_t>(args, 1, method) : -1;
}

// The one method of each callback interface the platform answers through.
std::string_view CallbackMethod(std::string_view javaInterface) {
    // Matched by the end of the name, so the package before it doesn't matter; an interface that
    // fits neither suffix is answered through onResult.
    if (javaInterface.ends_with("KavenorPluginCallback")) return "onKvEvent";
    if (javaInterface.ends_with("GetPlayerIdentitiesCallback")) return "onGetPlayerIdentities";
    return "onResult";
}

// The locale object is made even when the profile has no language or country, so the SDK state
// then carries empty texts and not a null locale. The logging id is derived: player "p1" gets
// "log-p1".
KavenorSdk::KavenorProfile ToSdkProfile(const KvHalvoSdkStandIn::Profile& profile) {
    KavenorSdk::KavenorProfile sdk;
    sdk.gamerProfileId = profile.gamerProfileId;
    sdk.playerId = profile.playerId;
    sdk.kavenorAccessToken = profile.accessToken;
    sdk.loggingId = "log-" + profile.playerId;
    sdk.locale =
        std::make_shared<KavenorSdk::Locale>(KavenorSdk::Locale{profile.language, profile.country, profile.variant});
    return sdk;
}

}  // namespace

// Takes the profiles, the logged-in profile and the cloud folder from "platform.device". Without a
// running engine, or when that setting isn't an object, there are no profiles, nobody is logged in
// and the default folder is used.
KvHalvoSdkStandIn::KvHalvoSdkStandIn(EmulatedJavaVm& vm) : JavaInstance(CLASS_NAME), _vm(vm) {
    std::string folder = "KavenorCloudSave";
    if (const engine::Engine* engine = engine::Engine::TryCurrent()) {
        if (const nlohmann::json* device = engine->Settings().Find("platform.device"); device && device->is_object()) {
            if (const auto profiles = device->find("profiles"); profiles != device->end() && profiles->is_array()) {
                for (const nlohmann::json& entry : *profiles) {
                    // Entries that aren't objects are passed over, and the rest of the list is
                    // still read.
                    if (!entry.is_object()) continue;
                    Profile profile{Text(entry, "gamerProfileId"),
                                    Text(entry, "playerId"),
                                    Text(entry, "handle"),
                                    Text(entry, "accessToken"),
                                    {},
                                    {},
                                    std::nullopt};
                    if (const auto locale = entry.find("locale"); locale != entry.end() && locale->is_object()) {
                        profile.language = Text(*locale, "language");
                        profile.country = Text(*locale, "country");
                        // The variant stays unset unless the key is there; a key with a value that
                        // isn't a string gives an empty variant.
                        if (locale->contains("variant")) profile.variant = Text(*locale, "variant");
                    }
                    _profiles.push_back(std::move(profile));
                }
            }
            const std::string loggedIn = Text(*device, "loggedInProfile");
            // Has to follow the loop, since the id is looked up among the profiles just read. An
            // id that none of them has leaves nobody logged in.
            if (FindProfile(loggedIn) != nullptr) _current = loggedIn;
            if (const std::string named = Text(*device, "cloudSaveFolder"); !named.empty()) folder = named;
        }
    }
    _cloudFolder = engine::Application::PersistentDataPath() / folder;
}

// Answers the first profile with the id, or null. The pointer leads into _profiles and is lost
// when AddProfile makes the vector grow, so callers use it, or copy from it, while they hold
// _mutex.
const KvHalvoSdkStandIn::Profile* KvHalvoSdkStandIn::FindProfile(const std::string& gamerProfileId) const {
    const auto found = std::find_if(_profiles.begin(), _profiles.end(),
                                    [&](const Profile& p) { return p.gamerProfileId == gamerProfileId; });
    return found != _profiles.end() ? &*found : nullptr;
}

// The name is recorded before the dispatch, so a call that then throws is counted too. The lock
// ends first because branches of Dispatch take it themselves.
JavaValue KvHalvoSdkStandIn::Call(EmulatedJavaVm& vm, std::string_view method, std::span<const JavaArgument> args) {
    {
        const std::scoped_lock lock(_mutex);
        _calls.emplace_back(method);
    }
    return Dispatch(vm, method, args);
}

// Methods without an answer return an empty value. What no branch takes goes to
// JavaInstance::Call, which knows toString and throws for the rest.
JavaValue KvHalvoSdkStandIn::Dispatch(EmulatedJavaVm& vm, std::string_view method, std::span<const JavaArgument> args) {
    if (method == "init") return {};
    if (method == "registerKavenorCallback") {
        const std::scoped_lock lock(_mutex);
        // There is one callback: a later registration replaces it, and a wrong argument throws
        // before the old one is touched.
        _callback = Arg<std::shared_ptr<engine::JavaProxy>>(args, 0, method);
        return {};
    }
    if (method == "checkUserAuth") {
        SendState();
        return {};
    }
    if (method == "showKavenorMenu" || method == "hideKavenorMenu") {
        ShowMenu(method == "showKavenorMenu");
        return {};
    }
    if (method == "showKavenorAccessButton" || method == "hideKavenorAccessButton") {
        const std::scoped_lock lock(_mutex);
        _accessButtonShown = method == "showKavenorAccessButton";
        return {};
    }
    if (method == "setLocale") {
        std::vector<std::string> locale;
        // All three parts are read before _locale is set, so a missing or wrong argument throws
        // and leaves the earlier locale. A Java null is kept as the text "null".
        for (size_t i = 0; i < 3; ++i) locale.push_back(StringArg(args, i, method).value_or("null"));
        const std::scoped_lock lock(_mutex);
        _locale = std::move(locale);
        return {};
    }
    if (method == "getCrashReporterConfig") {
        // An object returned directly stays in the vm until someone calls Release on its handle,
        // unlike those sent through Answer, which are released after the callback.
        return vm.Add(std::make_shared<JavaRecord>("com.kavenor.halvo.api.CrashReporterConfig", JavaRecord::Values{},
                                                   JavaRecord::Values{{"getProjectId", std::string("emulated-project")},
                                                                      {"getGuid", std::string("emulated-guid")}}));
    }
    if (method == "getKvgSdkVersion" || method == "getHalvoSdkVersion") return std::string("emulated-1.0");
    if (method == "getTestParams") return std::string("{}");
    // These are accepted and have no effect here apart from their entry in _calls.
    if (method == "sendCLEvent" || method == "logToEventSink" || method == "onPushToken" ||
        method == "onMessagingEvent" || method == "onDeeplinkReceived") {
        return {};
    }
    if (method == "getCurrentPlayer") {
        const std::scoped_lock lock(_mutex);
        const Profile* profile = _current ? FindProfile(*_current) : nullptr;
        // Java's null is answered when nobody is logged in and also when the logged-in id has no
        // profile in the list.
        if (profile == nullptr) return JavaObject{};
        return vm.Add(std::make_shared<JavaRecord>(
            "com.kavenor.halvo.api.player.Player", JavaRecord::Values{},
            JavaRecord::Values{{"getPlayerId", profile->playerId}, {"getHandle", profile->handle}}));
    }
    if (method == "getPlayerIdentities") {
        AnswerPlayerIdentities(Arg<std::vector<std::string>>(args, 0, method),
                               Arg<std::shared_ptr<engine::JavaProxy>>(args, 1, method));
        return {};
    }
    if (PlatformServices::Handles(method)) {
        ServiceRequest(method, args);
        return {};
    }
    if (method == "getSlotIds" || method == "saveSlot" || method == "readSlot" || method == "deleteSlot" ||
        method == "resolveConflict") {
        CloudRequest(method, args);
        return {};
    }
    return JavaInstance::Call(vm, method, args);
}

// ---- Profiles ------------------------------------------------------------------------------------------

void KvHalvoSdkStandIn::AddProfile(Profile profile) {
    const std::scoped_lock lock(_mutex);
    _profiles.push_back(std::move(profile));
}

// The id isn't checked against the profiles. With an unknown one the state event has no current
// profile, while cloud requests still use the id for their folder and conflicts.
void KvHalvoSdkStandIn::LogIn(const std::string& gamerProfileId) {
    {
        const std::scoped_lock lock(_mutex);
        _current = gamerProfileId;
    }
    // Outside the locked block because SendState takes _mutex itself.
    SendState();
}

void KvHalvoSdkStandIn::LogOut() {
    {
        const std::scoped_lock lock(_mutex);
        _current.reset();
    }
    SendState();
}

void KvHalvoSdkStandIn::ShowMenu(bool visible) {
    // Sends the event alone; no menu state is kept, so showing twice sends two events.
    SendEvent(KavenorSdkJson::WriteEvent(visible ? Event::ON_KAVENOR_UI_VISIBLE : Event::ON_KAVENOR_UI_HIDDEN, ""));
}

// Reports the current profile together with the one reported last. If A is logged in and sent
// first, a login of B sends B with A as the previous one, and a checkUserAuth after that sends B
// as both.
void KvHalvoSdkStandIn::SendState() {
    KavenorSdk::KavenorSdkState state;
    {
        const std::scoped_lock lock(_mutex);
        const Profile* current = _current ? FindProfile(*_current) : nullptr;
        const Profile* previous = _lastSent ? FindProfile(*_lastSent) : nullptr;
        if (current != nullptr)
            state.currentProfile = std::make_shared<KavenorSdk::KavenorProfile>(ToSdkProfile(*current));
        if (previous != nullptr) {
            state.previousProfile = std::make_shared<KavenorSdk::KavenorProfile>(ToSdkProfile(*previous));
        }
        // Set even when no callback is registered yet, so the next event takes this profile as the
        // previous one although nobody was told.
        _lastSent = _current;
    }
    SendEvent(KavenorSdkJson::WriteEvent(Event::ON_USER_STATE_CHANGE, KavenorSdkJson::WriteState(state)));
}

void KvHalvoSdkStandIn::SendEvent(std::string eventText) {
    std::shared_ptr<engine::JavaProxy> callback;
    {
        const std::scoped_lock lock(_mutex);
        callback = _callback;
    }
    // Without a registered callback the event is dropped; it isn't kept for a later registration.
    if (!callback) return;
    Answer(std::move(callback), {JavaValue{std::move(eventText)}}, {});
}

// Posts the callback and returns at once, so it can be called with _mutex held. Answers arrive in
// the order in which they were posted.
void KvHalvoSdkStandIn::Answer(std::shared_ptr<engine::JavaProxy> proxy, std::vector<JavaValue> arguments,
                               std::vector<JavaObject> owned) {
    _vm.Thread().Post([this, proxy = std::move(proxy), arguments = std::move(arguments), owned = std::move(owned)] {
        proxy->Invoke(CallbackMethod(proxy->JavaInterface()), arguments);
        // Released after Invoke, so the handles are valid during the callback and gone afterwards;
        // a receiver has to read what it needs before it returns.
        for (const JavaObject& object : owned) _vm.Release(object);
    });
}

// Answers one item for each requested id, in the order asked and with duplicates kept. An unknown
// player gets NOT_FOUND and a null handle in its item, while the status of the whole answer stays
// OK.
void KvHalvoSdkStandIn::AnswerPlayerIdentities(const std::vector<std::string>& playerIds,
                                               std::shared_ptr<engine::JavaProxy> proxy) {
    constexpr int32_t NOT_FOUND = 1;
    const std::scoped_lock lock(_mutex);
    std::vector<JavaObject> owned;
    JavaRecord::Values answer{{"status", OK}, {"description", std::string()}};
    if (const std::optional<int32_t> injected = TakeInjectedStatus("getPlayerIdentities")) {
        // Replaces the whole record, so there is no "playerIdentities" field, and a receiver that
        // asks for it reads an empty value.
        answer = {{"status", *injected}, {"description", std::string("emulated status")}};
    } else {
        std::vector<JavaValue> items;
        for (const std::string& playerId : playerIds) {
            const auto found = std::find_if(_profiles.begin(), _profiles.end(),
                                            [&playerId](const Profile& p) { return p.playerId == playerId; });
            JavaRecord::Values item{{"status", found != _profiles.end() ? OK : NOT_FOUND}, {"playerId", playerId}};
            item["handle"] = found != _profiles.end() ? JavaValue{found->handle} : JavaValue{JavaObject{}};
            // The handle goes to two places: into owned, for the release after the callback, and
            // into the list that the receiver walks.
            items.emplace_back(owned.emplace_back(
                _vm.Add(std::make_shared<JavaRecord>("com.kavenor.halvo.api.player.PlayerIdentity", item))));
        }
        answer["playerIdentities"] = owned.emplace_back(_vm.Add(std::make_shared<JavaList>(std::move(items))));
    }
    const JavaObject result = owned.emplace_back(
        _vm.Add(std::make_shared<JavaRecord>("com.kavenor.halvo.api.player.GetPlayerIdentitiesResult", answer)));
    Answer(std::move(proxy), {JavaValue{result}}, std::move(owned));
}

// ---- Cloud save ----------------------------------------------------------------------------------------

std::filesystem::path KvHalvoSdkStandIn::SlotPath(const std::string& gamerProfileId, const std::string& slotId) const {
    // Each profile has its own folder: profile "p1" with slot "MAIN" gives "7031/4d41494e.slot"
    // below the cloud folder.
    return _cloudFolder / Hex(gamerProfileId) / (Hex(slotId) + ".slot");
}

// Reads the file without looking at conflicts. A missing and an unreadable file both give nothing.
std::optional<KvHalvoSdkStandIn::Bytes> KvHalvoSdkStandIn::SlotBytes(const std::string& gamerProfileId,
                                                                     const std::string& slotId) const {
    const std::filesystem::path path = SlotPath(gamerProfileId, slotId);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    const std::optional<std::string> text = engine::FileSystem::ReadAllText(path);
    if (!text) return std::nullopt;
    return Bytes(text->begin(), text->end());
}

// The caller holds _mutex. Statuses are used up in the order injected, one for each call that
// asks, and after the last of them requests are answered normally again.
std::optional<int32_t> KvHalvoSdkStandIn::TakeInjectedStatus(std::string_view method) {
    const auto found = _injected.find(method);
    if (found == _injected.end() || found->second.empty()) return std::nullopt;
    const int32_t status = found->second.front();
    found->second.pop_front();
    return status;
}

JavaObject KvHalvoSdkStandIn::Copy(const Bytes& bytes, std::vector<JavaObject>& owned) {
    JavaObject copy = _vm.Add(std::make_shared<JavaRecord>(
        "com.kavenor.halvo.api.cloudsave.SlotData",
        JavaRecord::Values{{"data", Base64::Encode(bytes)},
                           {"serverTimestamp", std::string("emulated-") + std::to_string(++_writes)}}));
    owned.push_back(copy);
    return copy;
}

JavaObject KvHalvoSdkStandIn::CloudResult(int32_t status, const std::optional<Bytes>& local,
                                          const std::optional<Bytes>& remote, std::vector<JavaObject>& owned) {
    JavaRecord::Values fields{{"status", status}, {"description", std::string(status == OK ? "" : "emulated status")}};
    // A copy that isn't there is set to a null object, so both fields exist in each result.
    fields["local"] = local ? Copy(*local, owned) : JavaObject{};
    fields["remote"] = remote ? Copy(*remote, owned) : JavaObject{};
    JavaObject result =
        _vm.Add(std::make_shared<JavaRecord>("com.kavenor.halvo.api.cloudsave.CloudSaveResult", fields));
    owned.push_back(result);
    return result;
}

void KvHalvoSdkStandIn::CloudRequest(std::string_view method, std::span<const JavaArgument> args) {
    // The arguments are read before anything is queued, so a wrong one throws to the caller of the
    // method even while answers are held.
    const std::shared_ptr<engine::JavaProxy> proxy = proxyOf(args);
    const std::string slotId = slotOf(method, args);
    const std::optional<std::string> data = dataOf(method, args);
    const int32_t resolution = resolutionOf(method, args);

    std::optional<std::string> profile;
    {
        const std::scoped_lock lock(_mutex);
        profile = _current;
        if (_holdAnswers) {
            // Answered for the profile of the request, once released.
            std::vector<JavaArgument> kept(args.begin(), args.end());
            // args is a view of the caller's storage and method a view of its text, so a held
            // request keeps its own copies of both and reads the values from them again when it
            // runs.
            _held.emplace_back([this, method = std::string(method), kept = std::move(kept), profile] {
                CloudAnswer(method, kept, profile, proxyOf(kept), slotOf(method, kept), dataOf(method, kept),
                            resolutionOf(method, kept));
            });
            return;
        }
    }
    // Called after the lock is released, since CloudAnswer takes _mutex for its whole run.
    CloudAnswer(method, args, profile, proxy, slotId, data, resolution);
}

void KvHalvoSdkStandIn::CloudAnswer(std::string_view method, std::span<const JavaArgument>,
                                    const std::optional<std::string>& profile,
                                    const std::shared_ptr<engine::JavaProxy>& proxy, const std::string& slotId,
                                    const std::optional<std::string>& data, int32_t resolution) {
    const std::scoped_lock lock(_mutex);
    std::vector<JavaObject> owned;
    if (method == "getSlotIds") {
        std::vector<JavaValue> ids;
        if (profile) {
            // A profile that has no folder yet isn't an error: the error_code form of the iterator
            // then yields no entries, and the answer is OK with an empty list.
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(_cloudFolder / Hex(*profile), error)) {
                ids.emplace_back(entry.path().stem().string());
            }
        }
        const JavaObject list = _vm.Add(std::make_shared<JavaList>(std::move(ids)));
        owned.push_back(list);
        Answer(proxy, {JavaValue{profile ? OK : ERROR_USER_PROFILE_NOT_SELECTED}, JavaValue{list}}, std::move(owned));
        return;
    }
    // Moves owned away, so it can run once per request; this is why each use below returns
    // straight after it.
    auto answer = [&](int32_t status, const std::optional<Bytes>& local, const std::optional<Bytes>& remote) {
        const JavaObject result = CloudResult(status, local, remote, owned);
        Answer(proxy, {JavaValue{result}}, std::move(owned));
    };
    // Comes before the profile check and any file work, so an injected status is answered even
    // when nobody is logged in, and a save that gets one writes nothing.
    if (const std::optional<int32_t> injected = TakeInjectedStatus(method)) return answer(*injected, {}, {});
    if (!profile) return answer(ERROR_USER_PROFILE_NOT_SELECTED, {}, {});
    // Has to be built in the same way as in InjectConflict, or an injected conflict wouldn't be
    // found.
    const std::string conflictKey = *profile + "|" + slotId;
    const std::filesystem::path path = SlotPath(*profile, slotId);

    if (method == "saveSlot") {
        std::optional<Bytes> bytes;
        if (data) {
            bytes = Base64::Decode(*data);
            // Text that can't be decoded is refused before the conflict and the file are touched.
            if (!bytes) return answer(ERROR_VALIDATION, {}, {});
        }
        if (const auto conflict = _conflicts.find(conflictKey); conflict != _conflicts.end()) {
            // While a conflict is open, a save replaces its local copy and leaves the file alone;
            // a save with null data keeps the local copy as it was. The slot goes on answering
            // SLOT_CONFLICT until the conflict is resolved.
            if (bytes) conflict->second.local = *bytes;
            return answer(SLOT_CONFLICT, conflict->second.local, conflict->second.remote);
        }
        // Null data without a conflict writes an empty file, so the slot exists afterwards.
        const Bytes written = bytes.value_or(Bytes{});
        return answer(WriteSlotFile(path, written) ? OK : ERROR_IO, {}, {});
    }
    if (method == "readSlot") {
        if (const auto conflict = _conflicts.find(conflictKey); conflict != _conflicts.end()) {
            return answer(SLOT_CONFLICT, conflict->second.local, conflict->second.remote);
        }
        std::error_code error;
        // A file that isn't there is an unknown slot (1001), one that is there but can't be read
        // is an I/O error (1008).
        if (!std::filesystem::exists(path, error)) return answer(ERROR_UNKNOWN_SLOT_ID, {}, {});
        const std::optional<std::string> text = engine::FileSystem::ReadAllText(path);
        if (!text) return answer(ERROR_IO, {}, {});
        // The content goes into the remote copy, and the local one is null; both are filled in
        // when a conflict is answered.
        return answer(OK, {}, Bytes(text->begin(), text->end()));
    }
    if (method == "deleteSlot") {
        std::error_code error;
        return answer(std::filesystem::remove(path, error) ? OK : ERROR_UNKNOWN_SLOT_ID, {}, {});
    }
    // resolveConflict: the kept copy is what the cloud holds from now on.
    const auto conflict = _conflicts.find(conflictKey);
    // Without a conflict the answer is OK and the resolution isn't looked at, so a wrong value is
    // refused for a slot in conflict and nowhere else.
    if (conflict == _conflicts.end()) return answer(OK, {}, {});
    if (resolution != KEEP_LOCAL && resolution != KEEP_REMOTE) return answer(ERROR_VALIDATION, {}, {});
    // A reference into the conflict's entry, so it may not be used after the erase below.
    const Bytes& kept = resolution == KEEP_LOCAL ? conflict->second.local : conflict->second.remote;
    const bool written = WriteSlotFile(path, kept);
    // A failed write leaves the conflict in place, so the same request can be made again after
    // ERROR_IO.
    if (written) _conflicts.erase(conflict);
    return answer(written ? OK : ERROR_IO, {}, {});
}

// ---- Leaderboards, stats and achievements --------------------------------------------------------------

void KvHalvoSdkStandIn::ServiceRequest(std::string_view method, std::span<const JavaArgument> args) {
    // The player and an injected status are fixed at the time of the request, even when its answer
    // is held. A held cloud request differs: it takes its status when it is released.
    std::optional<PlatformServices::Player> player;
    std::optional<int32_t> injected;
    {
        const std::scoped_lock lock(_mutex);
        if (const Profile* current = _current ? FindProfile(*_current) : nullptr) {
            player = PlatformServices::Player{current->playerId, current->handle};
        }
        if (PlatformServices::AnswersThroughCallback(method)) injected = TakeInjectedStatus(method);
    }
    // Methods without a callback are carried out at once, also while answers are held.
    if (!PlatformServices::AnswersThroughCallback(method)) return _services.Perform(method, args, player);
    // Answered for the player of the request, now or once released.
    auto answer = [this, method = std::string(method), kept = std::vector<JavaArgument>(args.begin(), args.end()),
                   player, injected] {
        std::vector<JavaObject> owned;
        const JavaObject result = _services.Answer(_vm, method, kept, player, injected, owned);
        Answer(proxyOf(kept), {JavaValue{result}}, std::move(owned));
    };
    {
        const std::scoped_lock lock(_mutex);
        if (_holdAnswers) {
            _held.emplace_back(std::move(answer));
            return;
        }
    }
    answer();
}

void KvHalvoSdkStandIn::InjectConflict(const std::string& slotId, Bytes local, Bytes remote) {
    const std::scoped_lock lock(_mutex);
    // Holds for the profile logged in now and is ignored when there is none. A second conflict for
    // the same slot replaces the first, and the slot file stays as it is until one copy is chosen.
    if (_current) _conflicts[*_current + "|" + slotId] = Conflict{std::move(local), std::move(remote)};
}

void KvHalvoSdkStandIn::InjectStatus(const std::string& operation, int32_t status) {
    const std::scoped_lock lock(_mutex);
    // Queued per method name: 1008 injected twice for "saveSlot" fails the next two saves, and the
    // third is written.
    _injected[operation].push_back(status);
}

// Switching holding off here doesn't run what is already held; new requests are then answered
// ahead of it. Events and getPlayerIdentities aren't held at all.
void KvHalvoSdkStandIn::HoldAnswers(bool hold) {
    const std::scoped_lock lock(_mutex);
    _holdAnswers = hold;
}

void KvHalvoSdkStandIn::ReleaseHeldAnswers() {
    std::vector<std::function<void()>> held;
    {
        const std::scoped_lock lock(_mutex);
        _holdAnswers = false;
        // Swapped out under the lock and run without it, since held cloud requests lock _mutex
        // again. They run on the calling thread in the order they were made.
        held.swap(_held);
    }
    for (const std::function<void()>& request : held) request();
}

size_t KvHalvoSdkStandIn::_pHeldAnswerCount() const {
    const std::scoped_lock lock(_mutex);
    return _held.size();
}

std::optional<std::string> KvHalvoSdkStandIn::_pCurrentProfileId() const {
    const std::scoped_lock lock(_mutex);
    return _current;
}

bool KvHalvoSdkStandIn::_pAccessButtonShown() const {
    const std::scoped_lock lock(_mutex);
    return _accessButtonShown;
}

std::vector<std::string> KvHalvoSdkStandIn::_pCalls() const {
    const std::scoped_lock lock(_mutex);
    return _calls;
}

size_t KvHalvoSdkStandIn::CountCalls(std::string_view method) const {
    const std::scoped_lock lock(_mutex);
    // Counts calls that threw as well, because Call records the name before it dispatches.
    return static_cast<size_t>(std::count(_calls.begin(), _calls.end(), method));
}

std::optional<std::vector<std::string>> KvHalvoSdkStandIn::_pLocale() const {
    const std::scoped_lock lock(_mutex);
    return _locale;
}

}  // namespace Kavenor::Emulation
