/*
 * Steps a small runtime by hand to check how a pool fills its buckets, hands objects out by bucket
 * name or by template, and takes them back at once or after a delay. Building the manager only
 * declares its buckets, and the first step fills them, so a test runs that step before it spawns
 * unless early spawning is what it checks. Log texts count as behaviour: captures opened after the
 * setup compare the exact warnings and errors. Object names, made of the bucket name and an index,
 * show which slot an object came from.
 */
#include "pool/PoolManager.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane::PoolSystem;
using Lines = std::vector<std::string>;

namespace {

// Records where its object stood when it was enabled.
struct EnablePosition : Component {
    // A start value that no test places an object at, so a skipped OnEnable cannot pass for a real
    // position.
    Vec3 seen{-99.0f};
    void OnEnable() override { seen = GetTransform().Position(); }
};

struct PoolFixture : ::testing::Test {
    // The comma operator runs the definition and then yields true. As members are initialised in
    // declaration order, this must stay above `spark`, which carries the tag.
    bool tagDefined = (Tags::Define("board"), true); // before the templates below use it
    Runtime rt;
    TemplateRef coin = MakeTemplate("CoinTemplate", [](SceneObject& o) { o.AddComponent<EnablePosition>(); });
    TemplateRef spark = MakeTemplate("Spark", nullptr, true, "board");
    PoolManager* pool = nullptr;

    // Settings and bucket are put in place before the build scope closes. The bucket is called
    // "Coin" but its template "CoinTemplate", so that tests can tell a name taken from the bucket
    // from one taken from the template.
    void Build(int coinCapacity, bool setAsParent = false) {
        Runtime::BuildScope scope(rt);
        pool = rt.CreateObject("pool")->AddComponent<PoolManager>();
        pool->setAsParent = setAsParent;
        pool->buckets.push_back(std::make_unique<PoolBucket>("Coin", coin, coinCapacity));
    }
    void FirstFrame() { rt.Step(0.02f); }
};
} // namespace

TEST_F(PoolFixture, DeclaredBucketIsFilledOnTheFirstFrameAndGrowsWithAWarning) {
    Build(10);
    FirstFrame();
    PoolBucket* bucket = pool->GetBucket("Coin");
    ASSERT_NE(bucket, nullptr);
    ASSERT_EQ(bucket->pool.size(), 10u);
    EXPECT_EQ(bucket->pool[3].name, "Coin3");
    EXPECT_FALSE(bucket->pool[3].sceneObject->ActiveSelf());

    // Empties the bucket, so that the next spawn has to grow it. The capture starts afterwards and
    // sees only that growth.
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(pool->Spawn("Coin"), nullptr);
    LogCapture capture;
    // Spawning by template must reach the same bucket as spawning by name. The new object takes
    // index 10, hence "Coin10" and the advice to raise the capacity to 11.
    SceneObject* eleventh = pool->Spawn(coin);
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              (Lines{"insufficient bucket(Coin) capacity, recommend increasing to:11"}));
    EXPECT_EQ(eleventh->Name(), "Coin10");
    EXPECT_TRUE(eleventh->ActiveSelf());
    EXPECT_EQ(pool->AllocatedCount(), 11);
}

TEST_F(PoolFixture, LowestFreeIndexIsReusedFirst) {
    Build(3);
    FirstFrame();
    SceneObject* a = pool->Spawn("Coin");
    SceneObject* b = pool->Spawn("Coin");
    pool->Spawn("Coin");
    // Index 1 goes back before index 0. Handing out the earliest returned object would give `b`,
    // while the lowest index gives `a`.
    pool->Despawn(b, 0.0f);
    pool->Despawn(a, -1.0f); // negative delays return at once too
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool->Spawn("Coin"), a);
    EXPECT_EQ(pool->AllocatedCount(), 2);
}

TEST_F(PoolFixture, TemplateWithoutBucketGetsOneNamedAfterIt) {
    Build(0);
    FirstFrame();
    LogCapture capture;
    // A template without a bucket gets an empty one at run time, so its very first spawn already
    // counts as growth and warns.
    SceneObject* s = pool->Spawn(spark, Vec3(1, 2, 0));
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              (Lines{"insufficient bucket(Spark) capacity, recommend increasing to:1"}));
    EXPECT_EQ(s->Name(), "Spark0");
    EXPECT_EQ(s->GetTransform().Position(), Vec3(1, 2, 0));
    EXPECT_EQ(pool->GetBucket("Spark"), pool->GetBucket(spark, false));
}

TEST_F(PoolFixture, ObjectIsEnabledBeforeItIsPlaced) {
    Build(1);
    FirstFrame();
    SceneObject* c = pool->Spawn("Coin", Vec3(5, 5, 0), Quat(1, 0, 0, 0));
    // OnEnable still sees the position from before the placement. A component that needs its spawn
    // position must therefore not read it there.
    EXPECT_EQ(c->GetComponent<EnablePosition>()->seen, Vec3(0, 0, 0));
    EXPECT_EQ(c->GetTransform().Position(), Vec3(5, 5, 0));
}

TEST_F(PoolFixture, ReturnErrorsAndSilentDelayedSecondReturn) {
    Build(2);
    FirstFrame();
    SceneObject* c = pool->Spawn("Coin");
    LogCapture capture;
    pool->Despawn(c, 0.0f);
    pool->Despawn(c, 0.0f);
    EXPECT_EQ(capture.Texts(LogLevel::Error), (Lines{"Object Not Allocated: Coin0"}));

    capture.Clear();
    SceneObject* d = pool->Spawn("Coin");
    // Two delayed returns of one object are both accepted. The first to run out takes the object
    // back, and the other then finds it returned and stays silent, unlike the immediate second
    // return above.
    pool->Despawn(d, 0.1f);
    pool->Despawn(d, 0.1f);
    for (int i = 0; i < 10; ++i)
        rt.Step(0.02f);
    EXPECT_FALSE(d->ActiveSelf());
    EXPECT_TRUE(capture.Entries().empty());

    SceneObject* stranger = rt.CreateObject("stranger");
    pool->Despawn(stranger, 0.0f);
    EXPECT_EQ(capture.Texts(LogLevel::Error), (Lines{"Object Not Allocated: stranger"}));

    // An unknown name has no template to build from, so it gives null and an error, whereas an
    // unknown template gets a bucket of its own.
    EXPECT_EQ(pool->Spawn("Nope"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "invalid bucket name 'Nope'"));
}

TEST_F(PoolFixture, DelayedReturnWaitsScaledTime) {
    Build(1);
    FirstFrame();
    SceneObject* c = pool->Spawn("Coin");
    pool->Despawn(c, 0.1f);
    // Twenty steps pass 0.4 s of unscaled time, four times the delay, yet at scale zero the
    // countdown must not move.
    rt.SetTimeScale(0.0f);
    for (int i = 0; i < 20; ++i)
        rt.Step(0.02f);
    EXPECT_TRUE(c->ActiveSelf());
    rt.SetTimeScale(1.0f);
    for (int i = 0; i < 5; ++i)
        rt.Step(0.02f);
    EXPECT_FALSE(c->ActiveSelf());
    EXPECT_EQ(pool->AllocatedCount(), 0);
}

TEST_F(PoolFixture, SetAsParentReparentsAtOnceEvenWhenTheReturnIsDelayed) {
    Build(1, true);
    FirstFrame();
    SceneObject* c = pool->Spawn("Coin");
    auto* elsewhere = rt.CreateObject("elsewhere");
    elsewhere->GetTransform().SetPosition({3, 0, 0});
    c->GetTransform().SetParent(&elsewhere->GetTransform(), false);
    // Under a parent at (3, 0, 0) this local position is (4, 1, 0) in the world, which the move to
    // the pool has to preserve.
    c->GetTransform().SetLocalPosition({1, 1, 0});
    pool->Despawn(c, 0.5f);
    EXPECT_EQ(c->Parent(), pool->GetSceneObject());
    EXPECT_EQ(c->GetTransform().Position(), Vec3(4, 1, 0));
    EXPECT_TRUE(c->ActiveSelf());
}

TEST_F(PoolFixture, TemplatesWithTagComeOnlyFromPreGeneratedOnes) {
    Build(1);
    // Set between building and the first frame, because that frame does the generating, `count`
    // objects for each listed template.
    pool->preGenerateTemplates = {coin, spark};
    pool->count = 2;
    FirstFrame();
    auto tagged = pool->GetTemplatesWithTag("board");
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_EQ(tagged[0], spark);
    // Pre-generated objects are named after the template.
    EXPECT_EQ(pool->GetBucket(spark, false)->pool[1].name, "Spark1");
    // Generated objects join the bucket already declared for their template instead of opening a
    // second one.
    EXPECT_EQ(pool->GetBucket(coin, false)->pool.size(), 3u); // 1 declared + 2 generated
}

TEST_F(PoolFixture, SpawnBeforeTheFirstFrameEndsInTheDeclaredBucket) {
    Build(3);
    LogCapture capture;
    SceneObject* early = pool->Spawn(coin); // no first frame yet: a run-time bucket appears
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              (Lines{"insufficient bucket(CoinTemplate) capacity, recommend increasing to:1"}));
    // The first step folds the run-time bucket into the declared one. The early object takes one
    // of the three places and is renamed, so the size stays 3 and it can still be returned.
    rt.Step(0.02f);
    PoolBucket* declared = pool->GetBucket("Coin");
    EXPECT_EQ(pool->GetBucket(coin, false), declared);
    EXPECT_EQ(pool->buckets.size(), 1u);
    EXPECT_EQ(declared->pool.size(), 3u);
    EXPECT_EQ(early->Name(), "Coin0");
    pool->Despawn(early, 0.0f);
    EXPECT_EQ(pool->AllocatedCount(), 0);
    EXPECT_FALSE(early->ActiveSelf());
}

TEST_F(PoolFixture, SecondDeclaredBucketOfATemplateIsReachableOnlyByName) {
    Build(1);
    pool->buckets.push_back(std::make_unique<PoolBucket>("Coin2", coin, 2));
    LogCapture capture;
    FirstFrame();
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              (Lines{"duplicate bucket(Coin2) for template 'CoinTemplate', keeping bucket(Coin)"}));
    EXPECT_EQ(pool->GetBucket(coin, false), pool->GetBucket("Coin"));
    EXPECT_EQ(pool->GetBucket("Coin2")->pool.size(), 2u);
    // The name is bucket "Coin2" plus index 0, not index 20 of "Coin".
    EXPECT_EQ(pool->Spawn("Coin2")->Name(), "Coin20");
}

TEST_F(PoolFixture, EachBucketFillsItsOwnManager) {
    Build(1);
    PoolManager* other = nullptr;
    {
        Runtime::BuildScope scope(rt);
        other = rt.CreateObject("other pool")->AddComponent<PoolManager>();
        other->setAsParent = true;
        other->buckets.push_back(std::make_unique<PoolBucket>("Spark", spark, 2));
    }
    FirstFrame();
    // The first manager is the shared instance, so a bucket that reached for the instance instead
    // of its owner would show up in the parent or the counts below.
    ASSERT_EQ(PoolManager::Instance(), pool);
    LogCapture capture(true);
    SceneObject* s = other->Spawn("Spark");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetTransform().Parent(), &other->GetTransform());
    EXPECT_EQ(other->AllocatedCount(), 1);
    EXPECT_EQ(pool->AllocatedCount(), 0);
    other->Despawn(s, 0.0f);
    EXPECT_EQ(other->AllocatedCount(), 0);
    EXPECT_TRUE(capture.Texts().empty());
}

TEST_F(PoolFixture, MembersDestroyedElsewhereAreReplacedAndCountsStayRight) {
    Build(3);
    FirstFrame();
    PoolBucket& bucket = *pool->GetBucket("Coin");
    SceneObject* out = pool->Spawn("Coin");
    SceneObject* kept = pool->Spawn("Coin");
    // With three slots, index 0 is lost while handed out, index 1 stays in use and index 2 is lost
    // while free. The two spawns below must rebuild slots 0 and 2 and never hand out slot 1 again.
    rt.Destroy(out);                              // handed out, then destroyed by its user
    rt.Destroy(bucket.pool[2].sceneObject.Get()); // destroyed while free
    rt.Step(0.02f);                               // memory reclaimed: the addresses may be reused

    LogCapture capture(true);
    for (int i = 0; i < 2; ++i) {
        SceneObject* again = pool->Spawn("Coin");
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->ActiveSelf());
        EXPECT_NE(again, kept);
    }
    EXPECT_EQ(bucket.pool.size(), 3u) << "replaced in place, not grown";
    EXPECT_EQ(bucket.pool[0].name, "Coin0");
    EXPECT_EQ(bucket.pool[0].sceneObject->Name(), "Coin0");
    // Two were out, one of those was destroyed, and two more were spawned: 2 - 1 + 2 = 3. Still
    // counting the lost object would give 4.
    EXPECT_EQ(pool->AllocatedCount(), 3);
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              (Lines{"pooled object Coin0 was destroyed outside the pool, replacing it",
                     "pooled object Coin2 was destroyed outside the pool, replacing it"}));

    // A new object that happens to sit where a destroyed member was is not taken for it.
    SceneObject* stranger = rt.CreateObject("stranger");
    // An address alone cannot prove membership, since memory of a destroyed object may be used
    // again.
    pool->Despawn(stranger, 0.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Object Not Allocated: stranger"));
    EXPECT_EQ(pool->AllocatedCount(), 3);
}
