/*
 * Each helper thread sleeps on its own pair of semaphores. Run stores the job pointer, releases
 * start, does part 0 on the calling thread and then waits on each helper's done. The destructor
 * wakes the helpers with a null job and joins them.
 */
#include "platform/sdl/render/RasterThreads.h"

#include <algorithm>
#include <semaphore>

namespace sdlbackend {

struct RasterThreads::Helper {
  std::binary_semaphore start{0};
  std::binary_semaphore done{0};
  const std::function<void(int)>* job = nullptr;  // null asks the thread to finish
  std::thread thread;
};

RasterThreads::RasterThreads(int parts) {
  for (int part = 1; part < parts; ++part) {
    auto helper = std::make_unique<Helper>();
    // The thread keeps this raw pointer; it stays valid because moving the unique_ptr into
    // helpers_ does not move the Helper.
    Helper* self = helper.get();
    helper->thread = std::thread([self, part] {
      for (;;) {
        self->start.acquire();
        if (self->job == nullptr) return;
        (*self->job)(part);
        self->done.release();
      }
    });
    helpers_.push_back(std::move(helper));
  }
}

RasterThreads::~RasterThreads() {
  for (auto& helper : helpers_) {
    helper->job = nullptr;
    helper->start.release();
    helper->thread.join();
  }
}

void RasterThreads::Run(const std::function<void(int part)>& job) {
  for (auto& helper : helpers_) {
    helper->job = &job;
    helper->start.release();
  }
  job(0);
  for (auto& helper : helpers_)
    helper->done.acquire();
}

int RasterThreads::DefaultParts() {
  return std::thread::hardware_concurrency() > 1 ? 2 : 1;
}

}  // namespace sdlbackend
