#pragma once

// A server on 127.0.0.1 that answers connections with prepared bytes, whatever they ask: the
// faults a real service shows (a reset, a cut body, a stall) written out byte by byte.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "LoopbackSocket.h"

namespace kgl::test {

// One connection's answer: the bytes sent, then a reset (a dropped line or a crashed service),
// an orderly close, or silence with the connection held open until the server ends. With
// `trickle` set the bytes go out that many at a time, `pause` apart: a line slow but never still.
struct Answer {
    std::string bytes;
    bool reset = true;
    bool hold = false;
    std::size_t trickle = 0;
    std::chrono::milliseconds pause{0};
};

// Answers the connections in turn, the last answer for every connection after it.
class ScriptedServer {
public:
    explicit ScriptedServer(std::vector<Answer> answers)
        : answers_(std::move(answers)), thread_([this] { Serve(); }) {}
    ~ScriptedServer() {
        stop_ = true;
        thread_.join();
    }
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    std::string base() const { return socket_.base(); }
    int port() const { return socket_.port(); }
    std::size_t served() const { return served_; }
    // The requests as they arrived, the first bytes of each.
    std::vector<std::string> requests() const {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Serve() {
        while (!stop_) {
            const std::intptr_t connection = socket_.Accept(50);
            if (connection < 0)
                continue;
            const std::string request = LoopbackSocket::Receive(connection);
            {
                const std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            const Answer& answer = answers_[std::min(served_.load(), answers_.size() - 1)];
            ++served_;
            const std::size_t piece = answer.trickle > 0 ? answer.trickle : answer.bytes.size();
            for (std::size_t at = 0; at < answer.bytes.size() && !stop_; at += piece) {
                if (at > 0)
                    std::this_thread::sleep_for(answer.pause);
                LoopbackSocket::Send(connection, std::string_view(answer.bytes).substr(at, piece));
            }
            while (answer.hold && !stop_)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            LoopbackSocket::Close(connection, answer.reset);
        }
    }

    LoopbackSocket socket_{/*listening=*/true};
    std::vector<Answer> answers_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> served_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace kgl::test
