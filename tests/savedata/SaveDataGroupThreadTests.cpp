#include "savedata/group/SaveDataGroup.h"

#include "tests/savedata/SaveDataTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using BraskEngine::DOnLoadSaveResult;
using BraskEngine::SaveData::SaveDataGroup;

namespace {

// Backends that answer on a second thread, as the platform's cloud save does: the answers reach the group
// at the start of the next frame, on the main thread.
class SaveDataGroupThreadTests : public savedata_testing::BackendsFixture {
protected:
    SaveDataGroupThreadTests() {
        _old->SetString("TEC_SDGKLK", "A:INT");
        _old->SetInt("TEC_A", 7);
        _new->deferAnswers = true;
    }

    const std::thread::id _mainThread = std::this_thread::get_id();
};

}  // namespace

TEST_F(SaveDataGroupThreadTests, AChangeAnsweredOnAnotherThreadCompletesOnTheMainThreadAtTheNextFrame) {
    SaveDataGroup group("TEC", On(_old, true));
    std::vector<std::thread::id> loadedOn;
    group.OnLoaded().Subscribe([&loadedOn] { loadedOn.push_back(std::this_thread::get_id()); });
    group.SetBackend(On(_new, false));

    _new->AnswerNextFromThread();  // the load
    EXPECT_FALSE(group._pHasLoaded());
    EXPECT_EQ(_engine.GetMainThreadQueue().Pending(), 1u);
    _engine.Step();  // migrates, and waits for the new backend's save
    ASSERT_EQ(_new->Waiting(), 1u);
    _new->AnswerNextFromThread();
    EXPECT_FALSE(group._pHasLoaded());
    _engine.Step();

    EXPECT_TRUE(group._pHasLoaded());
    EXPECT_EQ(loadedOn, std::vector<std::thread::id>{_mainThread});
    EXPECT_EQ(_new->GetInt("A", 0), 7);
    EXPECT_FALSE(_old->HasKey("TEC_A"));
}

TEST_F(SaveDataGroupThreadTests, ASaveAnsweredOnAnotherThreadIsReportedOnTheMainThread) {
    SaveDataGroup group("TEC", On(_old, true));
    _old->deferAnswers = true;
    std::vector<std::thread::id> answeredOn;
    group.Save(DOnLoadSaveResult([&answeredOn](bool) { answeredOn.push_back(std::this_thread::get_id()); }));
    _old->AnswerNextFromThread();
    EXPECT_TRUE(answeredOn.empty());
    _engine.Step();
    EXPECT_EQ(answeredOn, std::vector<std::thread::id>{_mainThread});
}

TEST_F(SaveDataGroupThreadTests, AnAnswerThatComesAfterTheGroupIsGoneIsDropped) {
    auto group = std::make_unique<SaveDataGroup>("TEC", On(_old, true));
    group->SetBackend(On(_new, false));
    group.reset();
    _new->AnswerNextFromThread();
    _engine.Step();  // the posted answer finds no group

    auto again = std::make_unique<SaveDataGroup>("TEC", On(_old, true));
    again->SetBackend(On(_new, false));
    again.reset();
    _new->AnswerNext();  // on this thread, after the group is gone
    EXPECT_EQ(_new->Waiting(), 0u);
}

TEST_F(SaveDataGroupThreadTests, AnAnswerPostedAfterTheEngineStoppedIsRefused) {
    SaveDataGroup group("TEC", On(_old, true));
    group.SetBackend(On(_new, false));
    _engine.Quit();
    _new->AnswerNextFromThread();
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[MainThreadQueue] Post refused: the queue is closed"), 1u);
    EXPECT_FALSE(group._pHasLoaded());
}
