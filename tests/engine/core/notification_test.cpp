#include <gtest/gtest.h>

#include "engine/core/notification.h"

using engine::Notification;

TEST(Notifications, RaiseInOrderRemoveAndSelfRemovalDuringRaise) {
  Notification n;
  n.Raise();  // no listener: nothing happens
  std::vector<int> calls;
  engine::NotificationToken second = 0;
  const auto first = n.Add([&] { calls.push_back(1); });
  second = n.Add([&] {
    calls.push_back(2);
    n.Remove(second);  // removes itself while being called
  });
  n.Add([&] {
    calls.push_back(3);
    n.Add([&] { calls.push_back(4); });  // first called on the next raise
  });
  n.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  calls.clear();
  EXPECT_TRUE(n.Remove(first));
  EXPECT_FALSE(n.Remove(first));
  n.Raise();
  EXPECT_EQ(calls, (std::vector<int>{3, 4}));
  EXPECT_EQ(n.listenerCount(), 3u);
}
