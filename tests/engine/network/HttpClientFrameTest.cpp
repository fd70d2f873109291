/*
 * Checks that finished HTTP replies reach their callbacks through the director's scheduler. One
 * test attaches a client of its own by hand and shows that a director step runs the callback on
 * the thread that made the step. The other takes the shared client, which comes already attached,
 * and shows that it moves to the new scheduler after a director reset and is gone from it once
 * destroyed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/network/HttpClient.h"
#include "engine/scheduler/Scheduler.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::ScheduleTarget;
using namespace std::chrono_literals;

class HttpClientFrame : public testing_support::EngineTest {};

TEST_F(HttpClientFrame, DirectorStepDeliversTheCompletions) {
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running());
    HttpClient client;
    client.deliverOn(director().scheduler());

    std::vector<std::thread::id> delivered;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("keeplive.php?ctrl=1"));
    request->setCallback([&](HttpClient&, HttpResponse& response) {
        EXPECT_TRUE(response.succeeded()) << response.errorText();
        delivered.push_back(std::this_thread::get_id());
    });
    client.send(request);
    ASSERT_TRUE(client.waitForCompleted(10s));
    // The transfer is complete at this point, so an empty list proves that waiting alone delivers
    // nothing; the step below does.
    EXPECT_TRUE(delivered.empty());

    director().step(1.0f / 60);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], std::this_thread::get_id());

    // A null scheduler detaches the client, which the key lookup on the next line confirms.
    client.deliverOn(nullptr);
    EXPECT_FALSE(director().scheduler()->hasUpdate(ScheduleTarget::key(&client)));
}

TEST_F(HttpClientFrame, TheProcessClientFollowsTheDirector) {
    HttpClient& client = HttpClient::instance();
    EXPECT_EQ(client.deliveringScheduler(), director().scheduler());
    EXPECT_TRUE(director().scheduler()->hasUpdate(ScheduleTarget::key(&client)));

    director().reset();  // a new scheduler, without the client
    EXPECT_EQ(&HttpClient::instance(), &client);
    EXPECT_TRUE(director().scheduler()->hasUpdate(ScheduleTarget::key(&client)));

    // Fetched after the reset, so that the last check asks the scheduler the client was moved to.
    engine::Scheduler* const scheduler = director().scheduler();
    HttpClient::destroyInstance();
    EXPECT_FALSE(scheduler->hasUpdate(ScheduleTarget::key(&client)));
}

}  // namespace
