/*
 * Covers the reference-counting family: Ref counts owners and deletes itself on the last release,
 * AutoreleasePool holds references until it drains, RefPtr owns one reference, and WeakPtr watches
 * without owning. The helper classes add to a counter in the test as they die, which makes the
 * moment of deletion observable after the object is gone.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "support/LogCapture.h"

namespace {

// Counts its own deletions so tests can see exactly when it dies.
class Tracked : public engine::Ref {
public:
    // The counter belongs to the test and must outlive the object, because the destructor writes
    // to it.
    explicit Tracked(int* deaths) : m_deaths(deaths) {}
    ~Tracked() override { ++*m_deaths; }

private:
    int* m_deaths;
};

TEST(Ref, LastReleaseDeletes) {
    int deaths = 0;
    auto* object = new Tracked(&deaths);
    // A new object starts with one reference, its creator's, so this makes two and two releases
    // are needed.
    object->retain();
    EXPECT_EQ(object->referenceCount(), 2u);
    object->release();
    EXPECT_EQ(deaths, 0);
    object->release();
    EXPECT_EQ(deaths, 1);
}

// Releases itself once more while dying: a release of no reference at all.
class OverReleased : public engine::Ref {
public:
    explicit OverReleased(int* deaths) : m_deaths(deaths) {}
    ~OverReleased() override {
        ++*m_deaths;
        // The count has already reached zero when the destructor runs, so this release must be
        // refused; acting on it would delete the object a second time.
        release();
    }

private:
    int* m_deaths;
};

TEST(Ref, ReleaseWithoutReferencesIsReportedAndDeletesNothing) {
    testing_support::LogCapture log;
    int deaths = 0;
    (new OverReleased(&deaths))->release();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(log.contains("release of an object without references")) << log.text();
}

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    int deaths = 0;
    engine::AutoreleasePool pool;
    auto* object = new Tracked(&deaths);
    // Hands the creator's reference to the pool, so the test must not release the object itself.
    object->autorelease();
    EXPECT_TRUE(pool.contains(object));
    EXPECT_EQ(deaths, 0);
    pool.drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(pool.size(), 0u);
}

TEST(Ref, RetainedObjectSurvivesTheDrain) {
    int deaths = 0;
    engine::AutoreleasePool pool;
    auto* object = new Tracked(&deaths);
    object->autorelease();
    // The count is now 2: the drain takes it to 1 and the explicit release below to 0.
    object->retain();
    pool.drain();
    EXPECT_EQ(deaths, 0);
    object->release();
    EXPECT_EQ(deaths, 1);
}

// An object whose destructor autoreleases another one: the drain must take both.
class Chained : public engine::Ref {
public:
    Chained(int* deaths, bool chain) : m_deaths(deaths), m_chain(chain) {}
    ~Chained() override {
        ++*m_deaths;
        // Only the first object has the flag set, so the chain stops after one more link and the
        // expected total is 2.
        if (m_chain) {
            (new Chained(m_deaths, false))->autorelease();
        }
    }

private:
    int* m_deaths;
    bool m_chain;
};

// The second object enters the pool while the first is being released, so a drain that worked
// through a fixed list from its start would leave one behind.
TEST(Ref, DrainTakesObjectsAutoreleasedWhileDraining) {
    int deaths = 0;
    engine::AutoreleasePool pool;
    (new Chained(&deaths, true))->autorelease();
    pool.drain();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(pool.size(), 0u);
}

// Leaving the inner block destroys the inner pool, which releases its object and makes the outer
// pool current again.
TEST(Ref, NestedPoolIsCurrentUntilItEnds) {
    int deaths = 0;
    engine::AutoreleasePool outer;
    {
        engine::AutoreleasePool inner;
        EXPECT_EQ(&engine::AutoreleasePool::current(), &inner);
        (new Tracked(&deaths))->autorelease();
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(&engine::AutoreleasePool::current(), &outer);
}

TEST(WeakPtr, ReadsNullOnceTheObjectIsGone) {
    int deaths = 0;
    auto* object = new Tracked(&deaths);
    engine::WeakPtr<Tracked> weak(object);
    engine::WeakPtr<Tracked> copy = weak;
    EXPECT_EQ(weak.get(), object);
    object->release();
    EXPECT_EQ(weak.get(), nullptr);
    // Each copy is cleared along with the original, not just the pointer made first.
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(weak);
}

TEST(WeakPtr, DoesNotKeepTheObjectAlive) {
    int deaths = 0;
    // Declared outside the pool's block so that it can still be read after the pool has gone.
    engine::WeakPtr<Tracked> weak;
    {
        engine::AutoreleasePool pool;
        auto* object = new Tracked(&deaths);
        object->autorelease();
        weak = object;
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(RefPtr, HoldsOneReferenceAndDropsItOnReset) {
    int deaths = 0;
    auto* object = new Tracked(&deaths);
    {
        engine::RefPtr<Tracked> owner(object);
        EXPECT_EQ(object->referenceCount(), 2u);
        engine::RefPtr<Tracked> second = owner;
        EXPECT_EQ(object->referenceCount(), 3u);
        // Moving passes the reference on, so the count stays at 3 and the source is empty. At the
        // end of the block owner and moved each drop one, which leaves the creator's single
        // reference.
        engine::RefPtr<Tracked> moved = std::move(second);
        EXPECT_EQ(object->referenceCount(), 3u);
        EXPECT_FALSE(second);
    }
    EXPECT_EQ(object->referenceCount(), 1u);
    object->release();
    EXPECT_EQ(deaths, 1);
}

TEST(RefPtr, SelfAssignmentKeepsTheObject) {
    int deaths = 0;
    auto* object = new Tracked(&deaths);
    engine::RefPtr<Tracked> owner(object);
    // The owner now holds the only reference. An assignment that released the old value before
    // retaining the new one would delete the object here.
    object->release();
    engine::RefPtr<Tracked>& alias = owner;
    owner = alias;
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(owner->referenceCount(), 1u);
}

}  // namespace
