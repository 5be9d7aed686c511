#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "AdFactory.h"

namespace kgl::sandbox {

class Exchange;

// Makes news arrive by itself: every period a new ad from another account than "demo", and
// every third period also a message to "demo", so a running client sees the poll, the notice
// and the download.
class NewsGenerator {
public:
    NewsGenerator(Exchange& exchange, AdFactory factory, std::chrono::seconds period);
    ~NewsGenerator();
    NewsGenerator(const NewsGenerator&) = delete;
    NewsGenerator& operator=(const NewsGenerator&) = delete;

    // One round of news, as the thread makes it.
    void MakeNews();

private:
    void Run();

    Exchange& exchange_;
    AdFactory factory_;
    std::chrono::seconds period_;
    int round_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kgl::sandbox
