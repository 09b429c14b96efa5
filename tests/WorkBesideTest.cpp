#include "platform/system/WorkBeside.h"

#include "platform/system/HeldSpin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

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

// Ten items in three parts: each part its own range, in order, the three
// together each item once, the first on the caller's thread.
TEST(WorkInPartsTest, EachItemOnceInRangesInOrderTheFirstHere) {
  std::vector<std::pair<std::size_t, std::size_t>> ranges(3);
  std::vector<std::thread::id> ranOn(3);
  WorkInParts(10, 3, [&](std::size_t part, std::size_t begin, std::size_t end) {
    ranges[part] = {begin, end};
    ranOn[part] = std::this_thread::get_id();
  });
  const std::vector<std::pair<std::size_t, std::size_t>> expected = {{0, 3}, {3, 6}, {6, 10}};
  EXPECT_EQ(ranges, expected);
  EXPECT_EQ(ranOn[0], std::this_thread::get_id());
  // Nothing to do in no parts: the caller's one part has an empty range.
  std::size_t calls = 0;
  WorkInParts(0, 0, [&](std::size_t, std::size_t begin, std::size_t end) {
    ++calls;
    EXPECT_EQ(begin, end);
  });
  EXPECT_EQ(calls, 1u);
}

TEST(WorkInPartsTest, WhatAPartBesideThrowsComesOutOnceAllAreDone) {
  std::atomic<int> done{0};
  EXPECT_THROW(WorkInParts(4, 4,
                           [&](std::size_t part, std::size_t, std::size_t) {
                             if (part == 2) throw std::runtime_error("part 2");
                             ++done;
                           }),
               std::runtime_error);
  EXPECT_EQ(done, 3);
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
