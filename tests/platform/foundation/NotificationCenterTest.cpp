#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"
#include "tests/support/MainLoopFixture.h"

using platform::DispatchQueue;
using platform::Notification;
using platform::NotificationCenter;
using platform::Object;

namespace {

class Field : public Object {};

class Screen : public Object {
public:
    std::vector<std::string> seen;
    void onNote(const Notification& n) { seen.push_back(n.name); }
};

class NotificationCenterTest : public testsupport::MainLoopFixture {
protected:
    NotificationCenter& center = NotificationCenter::defaultCenter();
};

}  // namespace

TEST_F(NotificationCenterTest, FiltersByNameAndBySenderIdentity) {
    auto field = std::make_shared<Field>();
    auto twin = std::make_shared<Field>();  // equal in every value, another object
    std::vector<std::string> log;
    auto fromField = center.addObserver(platform::UITextFieldTextDidBeginEditingNotification, field.get(), nullptr,
                                        [&](const Notification& n) {
                                            EXPECT_EQ(n.object, field);
                                            log.push_back("field");
                                        });
    center.addObserver(platform::UITextFieldTextDidBeginEditingNotification, nullptr, nullptr,
                       [&](const Notification&) { log.push_back("any sender"); });
    center.addObserver("", nullptr, nullptr, [&](const Notification& n) { log.push_back("every: " + n.name); });

    center.post(platform::UITextFieldTextDidBeginEditingNotification, twin);
    center.post(platform::UITextFieldTextDidBeginEditingNotification, *field);
    center.post("kRecordChanged");
    EXPECT_EQ(log, (std::vector<std::string>{"any sender", "every: UITextFieldTextDidBeginEditingNotification", "field",
                                             "any sender", "every: UITextFieldTextDidBeginEditingNotification",
                                             "every: kRecordChanged"}));
    log.clear();
    center.removeObserver(fromField);
    center.post(platform::UITextFieldTextDidBeginEditingNotification, field);
    EXPECT_EQ(log, (std::vector<std::string>{"any sender", "every: UITextFieldTextDidBeginEditingNotification"}));
}

TEST_F(NotificationCenterTest, CarriesUserInfo) {
    platform::Value info = platform::Dict{{platform::UIKeyboardAnimationDurationUserInfoKey, 0.25},
                                          {platform::UIKeyboardAnimationCurveUserInfoKey, 7}};
    double duration = 0;
    center.addObserver(platform::UIKeyboardWillShowNotification, [&](const Notification& n) {
        duration = n.userInfo[platform::UIKeyboardAnimationDurationUserInfoKey].doubleValue();
        EXPECT_EQ(n.object, nullptr);
        EXPECT_EQ(n.objectSerial, 0u);
    });
    center.post(platform::UIKeyboardWillShowNotification, nullptr, info);
    EXPECT_DOUBLE_EQ(duration, 0.25);
}

TEST_F(NotificationCenterTest, ObserversRemovedDuringAPostAreNotCalledInIt) {
    std::vector<std::string> log;
    platform::NotificationToken second;
    auto screen = std::make_shared<Screen>();
    center.addObserver("k", [&](const Notification&) {
        log.push_back("first");
        center.removeObserver(second);
        center.removeObserver(*screen);
        center.addObserver("k", [&](const Notification&) { log.push_back("added during"); });
    });
    second = center.addObserver("k", [&](const Notification&) { log.push_back("second"); });
    center.addObserver(screen, &Screen::onNote, "k");
    center.post("k");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(screen->seen.empty());
    log.clear();
    center.post("k");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added during"}));
}

TEST_F(NotificationCenterTest, AnObserverMayRemoveItselfWhileRunning) {
    int runs = 0;
    platform::NotificationToken self;
    self = center.addObserver("k", [&, keep = std::make_shared<int>(7)](const Notification&) {
        center.removeObserver(self);
        runs += *keep;  // its captures are still alive here
    });
    center.post("k");
    center.post("k");
    EXPECT_EQ(runs, 7);
}

TEST_F(NotificationCenterTest, ObserversEndWithTheirOwner) {
    auto screen = std::make_shared<Screen>();
    center.addObserver(screen, &Screen::onNote, platform::UIApplicationDidBecomeActiveNotification);
    center.addObserver(screen, platform::UIApplicationWillResignActiveNotification, nullptr,
                       [](Screen& s, const Notification&) { s.seen.push_back("block"); });
    center.post(platform::UIApplicationDidBecomeActiveNotification);
    center.post(platform::UIApplicationWillResignActiveNotification);
    EXPECT_EQ(screen->seen, (std::vector<std::string>{platform::UIApplicationDidBecomeActiveNotification, "block"}));
    EXPECT_EQ(center.observerCount(), 2u);

    screen.reset();
    EXPECT_EQ(center.observerCount(), 0u);
    center.post(platform::UIApplicationDidBecomeActiveNotification);  // nothing left to reach
}

TEST_F(NotificationCenterTest, RemovesAnOwnersObserversByNameAndSender) {
    auto screen = std::make_shared<Screen>();
    auto field = std::make_shared<Field>();
    center.addObserver(screen, &Screen::onNote, "a", field.get());
    center.addObserver(screen, &Screen::onNote, "a");
    center.addObserver(screen, &Screen::onNote, "b");
    center.removeObserver(*screen, "a", field.get());
    center.post("a", field);
    center.post("b");
    EXPECT_EQ(screen->seen, (std::vector<std::string>{"a", "b"}));
    center.removeObserver(*screen, "");
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST_F(NotificationCenterTest, DeliversOnThePostingThreadOrOnTheObserversQueue) {
    std::thread::id postedOn, deliveredOn, queuedOn;
    center.addObserver("sync", [&](const Notification&) { deliveredOn = std::this_thread::get_id(); });
    center.addObserver("sync", nullptr, &DispatchQueue::main(),
                       [&](const Notification&) { queuedOn = std::this_thread::get_id(); });
    std::thread([&] {
        postedOn = std::this_thread::get_id();
        center.post("sync");
    }).join();
    EXPECT_EQ(deliveredOn, postedOn);
    EXPECT_EQ(queuedOn, std::thread::id());  // waits for the main queue
    drain();
    EXPECT_EQ(queuedOn, std::this_thread::get_id());

    // Posted on main to a main-queue observer: delivered at once.
    queuedOn = {};
    center.post("sync");
    EXPECT_EQ(queuedOn, std::this_thread::get_id());
}

TEST_F(NotificationCenterTest, IsSafeUnderConcurrentPostsAddsAndRemovals) {
    std::atomic<int> delivered{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&] {
            while (!stop) center.post("busy");
        });
    }
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                auto owner = std::make_shared<Screen>();
                auto token = center.addObserver("busy", [&](const Notification&) { ++delivered; });
                center.addObserver(owner, "busy", nullptr, [&](Screen&, const Notification&) { ++delivered; });
                center.removeObserver(token);
                if (i % 2) center.removeObserver(*owner);
            }  // the owners die here, with or without removal
        });
    }
    threads[3].join();
    threads[4].join();
    stop = true;
    for (int t = 0; t < 3; ++t) threads[t].join();
    EXPECT_EQ(center.observerCount(), 0u);
}
