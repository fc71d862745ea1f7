#include <gtest/gtest.h>

#include <set>

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/WeakRef.h"

namespace {

using platform::Object;

// A value-like object: equal when the names match, yet each instance keeps its own identity.
class Tag : public Object {
public:
    explicit Tag(std::string n = "") : name(std::move(n)) {}
    std::string className() const override { return "VeskTag"; }
    bool isEqual(const Object& other) const override {
        auto* t = dynamic_cast<const Tag*>(&other);
        return t && t->name == name;
    }
    std::string name;
};

}  // namespace

TEST(Object, SerialsAreNeverReusedAndCopiesAreNewObjects) {
    std::set<uint64_t> seen;
    uint64_t last = 0;
    for (int i = 0; i < 100; ++i) {
        auto o = std::make_unique<Object>();  // freed at once, so the address is likely reused
        EXPECT_GT(o->serial(), last);
        last = o->serial();
        EXPECT_TRUE(seen.insert(o->serial()).second);
    }
    Tag a("x");
    Tag b(a);
    EXPECT_NE(a.serial(), b.serial());
    uint64_t before = b.serial();
    b = a;
    EXPECT_EQ(b.serial(), before);
}

TEST(Object, IdentityKeyIsTheSerialInHexadecimal) {
    Object o;
    char expected[32];
    std::snprintf(expected, sizeof expected, "0x%llx", static_cast<unsigned long long>(o.serial()));
    EXPECT_EQ(o.identityKey(), expected);
    EXPECT_NE(Object().identityKey(), o.identityKey());
    EXPECT_EQ(o.className(), "NSObject");
}

TEST(Object, IdentityAndEqualityAreSeparate) {
    auto a = std::make_shared<Tag>("bench");
    auto b = std::make_shared<Tag>("bench");
    std::shared_ptr<Tag> none;
    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_FALSE(platform::same(a, b));
    EXPECT_TRUE(platform::same(a, a));
    EXPECT_TRUE(platform::same(none, none));
    EXPECT_FALSE(platform::same(a, none));
    EXPECT_TRUE(platform::isEqual(a.get(), b.get()));
    EXPECT_FALSE(platform::isEqual(a.get(), nullptr));
    // Plain objects compare by identity.
    Object x, y;
    EXPECT_TRUE(x.isEqual(x));
    EXPECT_FALSE(x.isEqual(y));
}

TEST(Object, SharedAndWeakFromInsideAMember) {
    auto tag = std::make_shared<Tag>("t");
    std::shared_ptr<Tag> again = platform::sharedFrom(tag.get());
    EXPECT_EQ(again, tag);
    const Tag* constTag = tag.get();
    EXPECT_EQ(platform::weakFrom(constTag).lock(), tag);

    Tag onStack("s");
    EXPECT_TRUE(platform::weakFrom(&onStack).expired());
    EXPECT_THROW(platform::sharedFrom(&onStack), std::bad_weak_ptr);
}

TEST(WeakRef, SkipsTheDeadAndStillKnowsWhoItReferredTo) {
    auto tag = std::make_shared<Tag>("t");
    auto other = std::make_shared<Tag>("t");
    platform::WeakRef<Object> ref(tag);
    int runs = 0;
    EXPECT_TRUE(ref.with([&](Object& o) { runs += platform::same(o, *tag); }));
    EXPECT_TRUE(ref.refersTo(tag));
    EXPECT_FALSE(ref.refersTo(other));

    std::shared_ptr<Tag> keep = tag;
    tag.reset();
    EXPECT_FALSE(ref.expired());
    keep.reset();
    EXPECT_TRUE(ref.expired());
    EXPECT_EQ(ref.lock(), nullptr);
    EXPECT_FALSE(ref.with([&](Object&) { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ref.refersTo(other));
    EXPECT_FALSE(platform::WeakRef<Object>().refersTo(std::shared_ptr<Object>()));
}

TEST(ClassRegistry, CreatesByNameAndTellsWhetherAClassExists) {
    auto& registry = platform::ClassRegistry::shared();
    registry.add<Tag>("VeskTag");
    EXPECT_TRUE(registry.exists("VeskTag"));
    EXPECT_FALSE(registry.exists("VeskMissing"));
    EXPECT_EQ(registry.create("VeskMissing"), nullptr);

    auto a = registry.createAs<Tag>("VeskTag");
    auto b = registry.createAs<Tag>("VeskTag");
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(platform::same(a, b));
    EXPECT_NE(a->className().find("Tag"), std::string::npos);

    registry.add("VeskPlain", [] { return std::make_shared<Object>(); });
    EXPECT_EQ(registry.createAs<Tag>("VeskPlain"), nullptr);  // exists, but is no Tag
    registry.remove("VeskTag");
    EXPECT_FALSE(registry.exists("VeskTag"));
    registry.remove("VeskPlain");
}
