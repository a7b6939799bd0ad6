#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/WorkerThread.h"

namespace {

using namespace std::chrono_literals;

TEST(WorkerThread, RunsItsJobsInOrderOnOneThreadOfItsOwn) {
    eng::WorkerThread worker;
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int i = 1; i <= 3; ++i) {
        worker.start([&, i] {
            std::lock_guard lock(mutex);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    }
    ASSERT_TRUE(worker.waitIdle(5s));
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[0], threads[2]);
}

// Its owner going joins the job under way (nothing of it runs later) and drops those waiting.
TEST(WorkerThread, GoingWithItsOwnerEndsTheRunningJobAndDropsTheRest) {
    auto worker = std::make_unique<eng::WorkerThread>();
    std::atomic<bool> started{false}, going{false}, finished{false}, droppedRan{false};
    worker->start([&] {
        started = true;
        while (!going) std::this_thread::yield();
        std::this_thread::sleep_for(20ms);
        finished = true;
    });
    worker->start([&] { droppedRan = true; });
    while (!started) std::this_thread::yield();
    going = true;
    worker.reset();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(droppedRan);
}

}  // namespace
