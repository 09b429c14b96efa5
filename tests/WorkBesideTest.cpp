#include "platform/system/WorkBeside.h"

#include "platform/system/HeldSpin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <thread>

namespace tidora {
namespace {

TEST(WorkBesideTest, RunsOnAnotherThreadAndIsDoneWhenWaitReturns) {
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id ranOn;
  std::atomic<bool> release{false};
  int result = 0;
  WorkBeside work([&] {
    ranOn = std::this_thread::get_id();
    // Held until the caller is past the constructor: work run in the
    // caller's own thread would never get here.
    while (!release) std::this_thread::yield();
    result = 42;
  });
  release = true;
  work.Wait();
  EXPECT_EQ(result, 42);
  EXPECT_NE(ranOn, caller);
  work.Wait();  // a second wait has nothing left to do
  EXPECT_EQ(result, 42);
}

TEST(WorkBesideTest, WhatTheWorkThrowsComesOutOfWait) {
  WorkBeside work([] { throw std::runtime_error("the look failed"); });
  EXPECT_THROW(
      {
        try {
          work.Wait();
        } catch (const std::runtime_error& thrown) {
          EXPECT_STREQ(thrown.what(), "the look failed");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_NO_THROW(work.Wait()) << "thrown once";
}

TEST(WorkBesideTest, GoingWithoutAWaitStillWaitsForTheWork) {
  std::atomic<bool> release{false};
  std::atomic<bool> finished{false};
  std::thread releaser;
  {
    WorkBeside work([&] {
      while (!release) std::this_thread::yield();
      finished = true;
    });
    releaser = std::thread([&] { release = true; });
  }
  EXPECT_TRUE(finished);
  releaser.join();
}

// What the spin guards may throw (a copy out of memory): the next holder
// still gets it.
TEST(HeldSpinTest, IsLetGoWhenItsHolderThrows) {
  std::atomic_flag flag;
  try {
    const HeldSpin held(flag);
    throw std::bad_alloc();
  } catch (const std::bad_alloc&) {
  }
  EXPECT_FALSE(flag.test_and_set());  // nobody holds it
}

}  // namespace
}  // namespace tidora
