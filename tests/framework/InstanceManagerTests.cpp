/*
 * Tests a manager that takes instances from a prefab pool, lists those it has handed out and
 * returns them to the pool. Token is the pooled instance: it carries its own list node and
 * remembers which manager to go back to. TracingManager writes each hook into a shared trace, so
 * the tests can check the order of the pool's, the manager's and the token's reactions. A typical
 * test builds a pool, then a manager on it, empties the trace and compares what the next operation
 * adds.
 */
#include "framework/pooling/InstanceManager.h"

#include "framework/startup/InitialisationState.h"
#include "utilities/collections/LinkedList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "tests/framework/PoolTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BraskEngine::EInitializeType;
using BraskEngine::InitialisationState;
using BraskEngine::InstanceManager;
using BraskEngine::IObjectDestroyer;
using BraskEngine::LinkedListNode;
using BraskEngine::PrefabPool;
using engine::GameObject;
using testing_support::PoolTrace;
using testing_support::TakePoolTrace;
using Strings = std::vector<std::string>;

namespace {

// A pooled instance that carries its own list node and can give itself back.
class Token final : public engine::Component, public InstanceManager<Token>::IInstance {
    ENGINE_TYPE_INLINE(Token, engine::Component, "Token")
public:
    // The token has one node, so it can stand in one manager's list at a time. Managers on a
    // shared pool must therefore refuse a token that another one holds.
    LinkedListNode<Token*>& _pInstanceListNode() override { return _node; }
    // The manager passes itself when it hands the token out and null when it takes it back.
    void _pInstanceDestroyer(IObjectDestroyer<Token>* destroyer) override { _destroyer = destroyer; }
    void OnInstanceCreated() override { PoolTrace().push_back("Token.OnInstanceCreated"); }
    void OnDestroyInstance() override { PoolTrace().push_back("Token.OnDestroyInstance"); }

    void GiveBack() {
        // Does nothing when the token is not handed out or its manager is gone, so giving back
        // twice by this route is harmless. Otherwise the manager runs the whole return, hooks
        // included.
        if (IObjectDestroyer<Token>* destroyer = _destroyer.Get()) destroyer->DestroyObject(*this);
    }
    IObjectDestroyer<Token>* _pDestroyer() const { return _destroyer.Get(); }

private:
    // The node points back at its own token, so walking the list yields tokens directly.
    LinkedListNode<Token*> _node{this};
    // A Ref and not a raw pointer, because the token belongs to the pool and can outlive the
    // manager.
    engine::Ref<IObjectDestroyer<Token>> _destroyer;
};

// Records its hooks; the state hooks keep their default behaviour.
template <class Base>
class TracingManager : public Base {
public:
    using Base::CreateInstance;
    using Base::DestroyAllInstances;
    using Base::DestroyInstance;

protected:
    void OnInitializeManager() override { PoolTrace().push_back("OnInitializeManager"); }
    void OnManagerInitialized() override { PoolTrace().push_back("OnManagerInitialized"); }
    void OnInstanceCreated(Token& inst) override {
        (void)inst;
        PoolTrace().push_back("OnInstanceCreated");
    }
    void OnDestroyInstance(Token& inst) override {
        (void)inst;
        PoolTrace().push_back("OnDestroyInstance");
    }
    void OnSetInstanceStateAllocated(Token& inst) override {
        PoolTrace().push_back("OnSetInstanceStateAllocated");
        // The base hook activates the token's object; without this call the pool would hand out
        // inactive tokens, since its own default state setting is switched off in these tests.
        Base::OnSetInstanceStateAllocated(inst);
    }
    void OnSetInstanceStateFree(Token& inst) override {
        PoolTrace().push_back("OnSetInstanceStateFree");
        // The base hook deactivates the object again, the counterpart of the allocated hook.
        Base::OnSetInstanceStateFree(inst);
    }
};

class Tokens final : public TracingManager<InstanceManager<Token>> {
    // Names InstanceManager as the engine base and skips TracingManager, which declares no engine
    // type of its own.
    ENGINE_TYPE_INLINE(Tokens, InstanceManager<Token>, "Tokens")
};

// Declared ahead because the class is a template argument of its own base.
class TokenBank;
using TokenBankBase = InstanceManager<TokenBank, Token>;

// The form with two template arguments adds a program-wide instance behind _pInstance, where
// Tokens may exist in any number.
class TokenBank final : public TracingManager<TokenBankBase> {
    ENGINE_TYPE_INLINE(TokenBank, TokenBankBase, "TokenBank")
};

class InstanceManagerTests : public testing_support::PoolTests {
protected:
    // A pool of `count` tokens that the manager sets up itself (its default init type is MANUAL), with
    // the default instance states switched off so that only the manager's hooks move the tokens.
    PrefabPool& TokenPool(int count, const char* name = "Tokens",
                          PrefabPool::EInstantiateFailedPolicy policy = PrefabPool::EInstantiateFailedPolicy::FAIL) {
        // Clones take their name from this template, as in "Others (Clone)", and the expected log
        // texts depend on it. Two pools in one test therefore get different names.
        _engine->GetResources().RegisterTemplate(std::string("Pool/") + name,
                                                 [](GameObject& root) { root.AddComponent<Token>(); });
        GameObject& prefab = *_engine->GetResources().LoadTemplate(std::string("Pool/") + name);
        return MakePool({{&prefab, count}}, [policy](PrefabPool& pool) {
            pool._isEnableDefaultInstanceStateSetting = false;
            pool._onInstantiateFailed = policy;
        });
    }

    // A manager, set up by `configure` before its creation step.
    template <class Manager, class Configure>
    static Manager& AddManager(const char* name, Configure&& configure) {
        GameObject& object = GameObject::Create(name);
        // Creation is put off until the fields are set; with AWAKE the manager initialises during
        // SetActive(true) and needs its pool by then.
        object.SetActive(false);
        Manager& manager = *object.AddComponent<Manager>();
        configure(manager);
        object.SetActive(true);
        return manager;
    }

    // A null pool is allowed and gives a manager that hands out nothing. With the default AWAKE
    // the manager is ready on return.
    Tokens& AddTokens(PrefabPool* pool, EInitializeType init = EInitializeType::AWAKE) {
        return AddManager<Tokens>("Manager", [pool, init](Tokens& manager) {
            manager._prefabPool = pool;
            manager._initType = init;
        });
    }
};

TEST_F(InstanceManagerTests, HandingOutAppendsTheInstanceAndGivingBackFreesItInThePool) {
    PrefabPool& pool = TokenPool(3);
    Tokens& manager = AddTokens(&pool);
    EXPECT_TRUE(manager._pIsInitialized());
    EXPECT_TRUE(pool._pIsInitialised()) << "the manager initialises a manual pool";
    // The pool, initialised by the manager, frees every instance it makes through the manager's hook.
    EXPECT_EQ(TakePoolTrace(), (Strings{"OnInitializeManager", "OnSetInstanceStateFree", "OnSetInstanceStateFree",
                                        "OnSetInstanceStateFree", "OnManagerInitialized"}));

    Token* first = manager.CreateInstance();
    Token* second = manager.CreateInstance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(manager._pInstances(), (std::vector<Token*>{first, second}));
    EXPECT_EQ(first->_pDestroyer(), &manager);
    EXPECT_TRUE(first->GetGameObject().IsActiveSelf()) << "the allocated-state hook activates it";
    // Handing out runs from the pool outwards: the allocated state first, then the manager's hook,
    // then the token's. The object is thus already active when either of the last two runs.
    EXPECT_EQ(TakePoolTrace(),
              (Strings{"OnSetInstanceStateAllocated", "OnInstanceCreated", "Token.OnInstanceCreated",
                       "OnSetInstanceStateAllocated", "OnInstanceCreated", "Token.OnInstanceCreated"}));

    first->GiveBack();
    // Giving back runs the other way round, token, manager, pool, so both destroy hooks still see
    // an active object.
    EXPECT_EQ(TakePoolTrace(), (Strings{"Token.OnDestroyInstance", "OnDestroyInstance", "OnSetInstanceStateFree"}));
    EXPECT_EQ(manager._pInstances(), (std::vector<Token*>{second}));
    EXPECT_EQ(first->_pDestroyer(), nullptr);
    EXPECT_FALSE(first->GetGameObject().IsActiveSelf());
    // Two tokens were out and one came back, so one is still active.
    EXPECT_EQ(pool._pActiveCount(), 1);
}

TEST_F(InstanceManagerTests, WithoutAPoolOrAnInstanceToHaveNothingIsHandedOut) {
    // The first of three ways to get null: no pool at all, a pool with nothing left, and a pool
    // whose objects carry no Token. In each case the list must stay as it was.
    Tokens& bare = AddTokens(nullptr);
    EXPECT_EQ(bare.CreateInstance(), nullptr);
    EXPECT_TRUE(bare._pInstances().empty());

    Tokens& manager = AddTokens(&TokenPool(1));
    ASSERT_NE(manager.CreateInstance(), nullptr);
    EXPECT_EQ(manager.CreateInstance(), nullptr) << "an exhausted failing pool";
    EXPECT_EQ(manager._pInstances().size(), 1u);

    // A pool of objects without a Token.
    PrefabPool& plain = MakePool(Template("Plain"), 1);
    Tokens& wrong = AddTokens(&plain);
    EXPECT_EQ(wrong.CreateInstance(), nullptr);
    EXPECT_TRUE(wrong._pInstances().empty());
}

TEST_F(InstanceManagerTests, TakingBackAnInstanceTheManagerDoesNotHoldIsRefused) {
    PrefabPool& pool = TokenPool(3);
    Tokens& manager = AddTokens(&pool);
    Tokens& other = AddTokens(&TokenPool(1, "Others"));
    Token* held = manager.CreateInstance();
    // Stays out for the whole test, which shows that the refused returns leave the other entries
    // alone.
    Token* kept = manager.CreateInstance();
    Token* foreign = other.CreateInstance();
    TakePoolTrace();

    // The token is held, but by the other manager. Taking it back here would unlink it from the
    // wrong list and send it to a pool that did not make it.
    manager.DestroyInstance(*foreign);
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[InstanceManager] DestroyInstance: Instance not held by this manager: Others (Clone)"),
              1u);
    held->GiveBack();
    // After the first return the token is in no list, so the second try is refused and the hooks
    // appear only once in the trace.
    manager.DestroyInstance(*held);  // a second time
    EXPECT_EQ(_log.CountContaining("Instance not held by this manager: Tokens (Clone)"), 1u);
    EXPECT_EQ(TakePoolTrace(), (Strings{"Token.OnDestroyInstance", "OnDestroyInstance", "OnSetInstanceStateFree"}));
    EXPECT_EQ(manager._pInstances(), (std::vector<Token*>{kept}));
    EXPECT_EQ(other._pInstances(), (std::vector<Token*>{foreign}));
    EXPECT_EQ(foreign->_pDestroyer(), &other);
    // Two of three tokens were handed out and one was returned; the refused calls did not change
    // the pool's count.
    EXPECT_EQ(pool._pActiveCount(), 1);
}

TEST_F(InstanceManagerTests, TakingBackEverythingGoesFirstToLast) {
    Tokens& manager = AddTokens(&TokenPool(3));
    for (int i = 0; i < 3; ++i) manager.CreateInstance();
    TakePoolTrace();
    manager.DestroyAllInstances();
    EXPECT_TRUE(manager._pInstances().empty());
    // Three tokens with three lines each: the token's hook, the manager's hook and the free state.
    EXPECT_EQ(TakePoolTrace().size(), 9u);
}

TEST_F(InstanceManagerTests, AnInstanceDestroyedElsewhereLeavesTheList) {
    Tokens& manager = AddTokens(&TokenPool(2));
    Token* gone = manager.CreateInstance();
    Token* kept = manager.CreateInstance();
    // Destroys the object without telling the manager. The removal takes effect during the next
    // frame, and the list must not keep a pointer to the dead token.
    engine::Destroy(&gone->GetGameObject());
    _engine->Step();
    EXPECT_EQ(manager._pInstances(), (std::vector<Token*>{kept}));
}

TEST_F(InstanceManagerTests, ThePoolsOwnReturnsPassThroughTheFreeStateHook) {
    PrefabPool& pool = TokenPool(2);
    Tokens& manager = AddTokens(&pool);
    manager.CreateInstance();
    TakePoolTrace();
    // The pool acts on its own here, so only the state hook runs and neither destroy hook does.
    // One token was out, which gives one line; the one already free is not freed again.
    pool.ReturnAllToPool();
    EXPECT_EQ(TakePoolTrace(), (Strings{"OnSetInstanceStateFree"}));
}

TEST_F(InstanceManagerTests, TheManagerInitialisesAsItsInitTypeSays) {
    // Each flag tells whether the manager is initialised after one more step of the loop:
    // creation, Initialize, a frame, and the start-up call. The steps build on each other, so once
    // a flag is true the later ones are too.
    struct Case {
        EInitializeType type;
        bool atCreation;
        bool byInitialize;
        bool atFirstFrame;
        bool byStartUpStep;
    };
    // Initialize accepts MANUAL alone. For START and INIT_FACADE it changes nothing, and for
    // AWAKE, already initialised, it still logs the error. The start-up call initialises a manager
    // of whichever type has not got there yet.
    const Case cases[] = {
        {EInitializeType::AWAKE, true, true, true, true},
        {EInitializeType::START, false, false, true, true},
        {EInitializeType::MANUAL, false, true, true, true},
        {EInitializeType::INIT_FACADE, false, false, false, true},
    };
    for (const Case& init : cases) {
        const std::string name(engine::EnumName(init.type));
        SCOPED_TRACE(name);
        Tokens& manager = AddTokens(&TokenPool(1, name.c_str()), init.type);
        EXPECT_EQ(manager._pIsInitialized(), init.atCreation);
        // Messages from the setup or from the previous case must not count towards the error
        // checked below.
        _log.Clear();
        manager.Initialize();
        EXPECT_EQ(manager._pIsInitialized(), init.byInitialize);
        EXPECT_EQ(_log.Count(engine::LogType::Error, "[InstanceManager] Initialize: Unexpected init type: " + name),
                  init.type == EInitializeType::MANUAL ? 0u : 1u);
        _engine->Step();
        EXPECT_EQ(manager._pIsInitialized(), init.atFirstFrame);
        manager.OnStartInitialising();
        EXPECT_EQ(manager._pIsInitialized(), init.byStartUpStep);
        EXPECT_EQ(manager.OnUpdateInitialising(), InitialisationState::FINISHED)
            << "the start-up graph never waits on a manager";
        engine::Destroy(&manager.GetGameObject());
    }
}

TEST_F(InstanceManagerTests, InitialisingAgainWarnsAndListensToThePoolOnce) {
    PrefabPool& pool = TokenPool(1);
    Tokens& manager = AddTokens(&pool, EInitializeType::INIT_FACADE);
    manager.OnStartInitialising();
    // Subscribing a second time without dropping the first handlers would show up below as two
    // OnSetInstanceStateAllocated lines for a single token.
    manager.OnStartInitialising();
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[InstanceManager] _Initialize: Reinitializing"), 1u);
    TakePoolTrace();
    manager.CreateInstance();
    EXPECT_EQ(TakePoolTrace(),
              (Strings{"OnSetInstanceStateAllocated", "OnInstanceCreated", "Token.OnInstanceCreated"}));
}

TEST_F(InstanceManagerTests, AManagerGivenANewPoolStopsListeningToTheOldOne) {
    PrefabPool& oldPool = TokenPool(2, "Old");
    PrefabPool& newPool = TokenPool(2, "New");
    Tokens& manager = AddTokens(&oldPool);
    // Setting the pool it already has must not unsubscribe, initialise again or warn.
    manager.SetPrefabPool(&oldPool);
    EXPECT_EQ(_log.Messages().size(), 0u) << "the same pool again changes nothing";
    manager.SetPrefabPool(&newPool);
    EXPECT_EQ(_log.Count(engine::LogType::Warning, "[InstanceManager] SetPrefabPool: Reinitializing prefab pool"), 1u);
    EXPECT_TRUE(newPool._pIsInitialised());

    TakePoolTrace();
    // Taken directly from the old pool: if the manager were still listening, its allocated hook
    // would leave a line in the trace.
    oldPool.AllocateFromPool();
    EXPECT_TRUE(TakePoolTrace().empty()) << "no stale handlers on the old pool";
    Token* token = manager.CreateInstance();
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->GetGameObject().GetName(), "New (Clone)");
    EXPECT_EQ(TakePoolTrace(),
              (Strings{"OnSetInstanceStateAllocated", "OnInstanceCreated", "Token.OnInstanceCreated"}));
}

TEST_F(InstanceManagerTests, AnInstanceOfThePoolBeforeIsTakenOutOfTheListWhenGivenBack) {
    PrefabPool& oldPool = TokenPool(1, "Old");
    Tokens& manager = AddTokens(&oldPool);
    Token* early = manager.CreateInstance();
    // Swaps the pool while a token of the old one is still out. That token stays in the list with
    // this manager as its destroyer.
    manager.SetPrefabPool(&TokenPool(1, "New"));
    Token* late = manager.CreateInstance();
    _log.Clear();
    // The manager's side completes: the token leaves the list and loses its destroyer. The new
    // pool then refuses an instance it did not make.
    early->GiveBack();
    EXPECT_EQ(manager._pInstances(), (std::vector<Token*>{late}));
    EXPECT_EQ(early->_pDestroyer(), nullptr);
    // The manager gives back to the pool it has now, which did not make the instance.
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[PrefabPool] ReturnToPool: Unexpected instance: Old (Clone)"), 1u);
    // The token did not reach its own pool, which goes on counting it as active.
    EXPECT_EQ(oldPool._pActiveCount(), 1);
}

TEST_F(InstanceManagerTests, AnInstanceThePoolHandsOutAgainMovesToTheEndOfTheList) {
    Tokens& manager = AddTokens(&TokenPool(2, "Reused", PrefabPool::EInstantiateFailedPolicy::USE_OLDEST));
    Token* first = manager.CreateInstance();
    Token* second = manager.CreateInstance();
    // With both tokens out, the third request makes the pool recycle the first. The manager has to
    // unlink it before appending it, so the list turns from first, second into second, first with
    // no entry doubled.
    EXPECT_EQ(manager.CreateInstance(), first) << "the pool takes back the oldest";
    EXPECT_EQ(manager._pInstances(), (std::vector<Token*>{second, first}));
    manager.DestroyAllInstances();
    EXPECT_TRUE(manager._pInstances().empty());
}

TEST_F(InstanceManagerTests, AnInstanceAnotherManagerHoldsIsNotHandedOutTwice) {
    PrefabPool& shared = TokenPool(1, "Shared", PrefabPool::EInstantiateFailedPolicy::USE_OLDEST);
    Tokens& first = AddTokens(&shared);
    // Both managers draw on a pool with a single token that reuses its oldest, so the second
    // request gets the token the first manager still lists.
    Tokens& second = AddTokens(&shared);
    Token* token = first.CreateInstance();
    ASSERT_NE(token, nullptr);
    // The second manager refuses by comparing holders, not by trusting the pool. The token keeps
    // its place in the first list and its destroyer.
    EXPECT_EQ(second.CreateInstance(), nullptr) << "the pool handed out the one token again";
    EXPECT_EQ(_log.Count(engine::LogType::Error,
                         "[InstanceManager] CreateInstance: Instance held by another manager: Shared (Clone)"),
              1u);
    EXPECT_EQ(first._pInstances(), (std::vector<Token*>{token}));
    EXPECT_TRUE(second._pInstances().empty());
    EXPECT_EQ(token->_pDestroyer(), &first);
}

TEST_F(InstanceManagerTests, ASecondProgramWideManagerDestroysItsOwnObject) {
    PrefabPool& pool = TokenPool(2);
    // The init type keeps its default, under which the first manager is initialised as soon as it
    // is created.
    auto configure = [&pool](TokenBank& manager) { manager._prefabPool = &pool; };
    TokenBank& first = AddManager<TokenBank>("Bank", configure);
    TokenBank& second = AddManager<TokenBank>("Bank 2", configure);
    EXPECT_EQ(TokenBank::_pInstance(), &first);
    EXPECT_TRUE(first._pIsInitialized());
    // The duplicate is recognised during its own creation and stays uninitialised, so it does not
    // listen to the shared pool. Its object goes in the next frame.
    EXPECT_FALSE(second._pIsInitialized());
    // Held as a Ref because the reference to the second manager is no longer valid after the step,
    // while a Ref then tests false.
    const engine::Ref<GameObject> duplicate = &second.GetGameObject();
    _engine->Step();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(TokenBank::_pInstance(), &first);
    ASSERT_NE(first.CreateInstance(), nullptr);

    engine::Destroy(&first.GetGameObject());
    _engine->Step();
    // The program-wide pointer is cleared along with its manager, so later callers get null and
    // not a dead object.
    EXPECT_EQ(TokenBank::_pInstance(), nullptr);
}

}  // namespace

TEST_F(InstanceManagerTests, AManagerDestroyedWhileHoldingInstancesReturnsThemToThePool) {
    PrefabPool& pool = TokenPool(2);
    Tokens& manager = AddTokens(&pool);
    Token* first = manager.CreateInstance();
    Token* second = manager.CreateInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(pool._pActiveCount(), 2);
    TakePoolTrace();
    // The tokens belong to the pool and outlive the manager, so its destruction has to return
    // them. Otherwise both would stay counted as active with nobody left to give them back.
    engine::Destroy(&manager.GetGameObject());
    _engine->Step();
    EXPECT_EQ(pool._pActiveCount(), 0) << "both are back in the pool";
    EXPECT_EQ(first->_pDestroyer(), nullptr);
    EXPECT_EQ(second->_pDestroyer(), nullptr);
    first->GiveBack();  // nothing to give back to
    EXPECT_EQ(pool._pActiveCount(), 0);
    // With both tokens returned, the pool of two has free entries again and can serve a request
    // under its failing policy.
    EXPECT_NE(pool.AllocateFromPool(), nullptr) << "the pool hands them out again";
}
