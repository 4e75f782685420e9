#pragma once

#include "savedata/services/CloudSaveService.h"

#include "framework/services/IReadOnlySignInService.h"

#include "engine/core/Event.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace savedata_testing {

// A sign-in state the test switches: signed in as a user, or signed out; each switch raises the event.
class FakeSignIn final : public BraskEngine::IReadOnlySignInService {
public:
    void SignIn(std::string user) {
        _user = std::move(user);
        _changed.Raise();
    }
    void SignOut() {
        _user.reset();
        _changed.Raise();
    }
    const std::optional<std::string>& User() const { return _user; }

    std::string _pServiceName() const override { return "Fake"; }
    bool _pIsSignedIn() const override { return _user.has_value(); }
    std::optional<std::string> _pUserId() const override { return _user; }
    void Add_pOnSignInStateChanged(Action handler) override { _changed.Subscribe(std::move(handler)); }
    void Remove_pOnSignInStateChanged(const Action& handler) override { _changed.Unsubscribe(handler); }

private:
    std::optional<std::string> _user;
    engine::Event<> _changed;
};

// The platform's cloud save as the tests need it: one slot store per signed-in user, every call recorded
// ("SaveSlot <user> <text>", "ReadSlot <user>", "ResolveConflict <user> KeepLocal", "Attach", "Detach"),
// statuses scripted one call at a time (Ok by default), and answers given at once or, with `deferAnswers`,
// when the test gives them, on the main thread or on a second thread as the platform does. A save is
// stored when it is answered Ok; a read answers what is stored when it is answered.
class CloudSaveStandIn final : public BraskEngine::CloudSaveService::IClient {
public:
    using Service = BraskEngine::CloudSaveService;
    using Status = Service::CloudSaveStatus;

    explicit CloudSaveStandIn(const FakeSignIn& signIn) : _signIn(signIn) {}

    bool deferAnswers = false;
    // Statuses for the next calls of each kind, oldest first; Ok when empty.
    std::deque<Status> saveStatuses;
    std::deque<Status> readStatuses;
    std::deque<Status> resolveStatuses;
    // What a read reports on Ok: the stored slot (default), or no record at all.
    bool readOkWithoutRecord = false;
    // The remote side a conflicting read offers.
    std::optional<std::string> conflictRemoteText;
    std::vector<std::string> calls;
    std::map<std::string, std::string, std::less<>> slots;  // user -> stored text

    std::optional<std::string> Slot(std::string_view user) const {
        const auto found = slots.find(user);
        return found == slots.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::vector<std::string> SavedTexts() const {
        std::vector<std::string> saved;
        for (const std::string& call : calls) {
            if (call.starts_with("SaveSlot ")) saved.push_back(call);
        }
        return saved;
    }

    size_t Waiting() const { return _waiting.size(); }
    void AnswerNext() {
        if (_waiting.empty()) return;
        std::function<void()> answer = std::move(_waiting.front());
        _waiting.pop_front();
        answer();
    }
    void AnswerNextFromThread() {
        if (_waiting.empty()) return;
        std::function<void()> answer = std::move(_waiting.front());
        _waiting.pop_front();
        std::thread(std::move(answer)).join();
    }
    void AnswerAll() {
        while (!_waiting.empty()) AnswerNext();
    }

    void SaveSlot(std::string_view slotId, const Service::SlotInfo& slotInfo,
                  Service::DOnSaveSlotResult onResult) override {
        const std::string user = _signIn.User().value_or("<none>");
        const std::string text = slotInfo.data ? std::string(slotInfo.data->begin(), slotInfo.data->end()) : "";
        calls.push_back("SaveSlot " + user + " " + text);
        const Status status = Next(saveStatuses);
        Answer([this, slot = std::string(slotId), user, text, status, onResult = std::move(onResult)] {
            if (status == Status::Ok) slots[user] = text;
            onResult({status, {}, std::nullopt});
        });
    }

    void ReadSlot(std::string_view /*slotId*/, Service::DOnReadSlotResult onResult) override {
        const std::string user = _signIn.User().value_or("<none>");
        calls.push_back("ReadSlot " + user);
        const Status status = Next(readStatuses);
        Answer([this, user, status, onResult = std::move(onResult)] {
            Service::ReadSlotResult result{status, {}, std::nullopt, std::nullopt};
            if (status == Status::Ok && !readOkWithoutRecord) {
                if (const auto found = slots.find(user); found != slots.end()) {
                    result.slotInfo = Service::SlotInfo{Bytes(found->second), std::nullopt};
                } else {
                    result.slotInfo = Service::SlotInfo{std::nullopt, std::nullopt};
                }
            }
            if (status == Status::SlotConflict) {
                result.conflictResolution = Service::ConflictResolution{
                    Service::SlotInfo{Bytes("local"), std::nullopt},
                    Service::SlotInfo{conflictRemoteText ? std::optional(Bytes(*conflictRemoteText)) : std::nullopt,
                                      std::nullopt}};
            }
            onResult(result);
        });
    }

    void ResolveConflict(std::string_view /*slotId*/, Service::CloudSaveResolution resolution,
                         Service::DOnResolveConflictResult onResult) override {
        calls.push_back("ResolveConflict " + _signIn.User().value_or("<none>") +
                        (resolution == Service::CloudSaveResolution::KeepLocal ? " KeepLocal" : " KeepRemote"));
        const Status status = Next(resolveStatuses);
        Answer([status, onResult = std::move(onResult)] { onResult({status, {}}); });
    }

    void AttachCurrentThread() override { calls.emplace_back("Attach"); }
    void DetachCurrentThread() override { calls.emplace_back("Detach"); }

private:
    static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    static Status Next(std::deque<Status>& statuses) {
        if (statuses.empty()) return Status::Ok;
        const Status next = statuses.front();
        statuses.pop_front();
        return next;
    }
    void Answer(std::function<void()> answer) {
        if (deferAnswers) {
            _waiting.push_back(std::move(answer));
        } else {
            answer();
        }
    }

    const FakeSignIn& _signIn;
    std::deque<std::function<void()>> _waiting;
};

}  // namespace savedata_testing
