/*
 * Checks that destroying a component also destroys what it owns, at each level, with objects that
 * count their own destruction.
 */
#include "platform/Component.h"

#include <gtest/gtest.h>

#include <memory>

namespace vanteo {
namespace {

class DeathCounter : public TComponent {
public:
    explicit DeathCounter(int& deaths) : deaths_(deaths) {}
    ~DeathCounter() override { ++deaths_; }

    // A copy would add a death of its own and spoil the count.
    DeathCounter(const DeathCounter&) = delete;
    DeathCounter& operator=(const DeathCounter&) = delete;
    DeathCounter(DeathCounter&&) = delete;
    DeathCounter& operator=(DeathCounter&&) = delete;

private:
    int& deaths_;
};

TEST(Component, OwnerFreesWhatItOwnsDownTheTree) {
    // Declared outside the block because the destructors still write to it as the block ends.
    int deaths = 0;
    {
        const auto owner = std::make_unique<DeathCounter>(deaths);
        auto& child = owner->CreateOwned<DeathCounter>(deaths);
        auto& grandchild = child.CreateOwned<DeathCounter>(deaths);
        owner->CreateOwned<DeathCounter>(deaths);
        EXPECT_EQ(owner->Owner(), nullptr);
        EXPECT_EQ(child.Owner(), owner.get());
        EXPECT_EQ(grandchild.Owner(), &child);
        EXPECT_EQ(deaths, 0);
    }
    // The root, its two children and one grandchild.
    EXPECT_EQ(deaths, 4);
}

}  // namespace
}  // namespace vanteo
