#pragma once
// Helper threads the CPU rasteriser shares its work with. A job is split into shares by the caller
// (interleaved rows, so every share gets about the same amount of any picture); Run gives the first
// share to the calling thread and the others to the helpers, and returns when all are done.

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace sdlbackend {

class RasterThreads {
 public:
  // `parts` threads in all, the caller included; 1 (or less) runs everything on the caller.
  explicit RasterThreads(int parts);
  // Stops and joins the helpers.
  ~RasterThreads();
  RasterThreads(const RasterThreads&) = delete;
  RasterThreads& operator=(const RasterThreads&) = delete;

  int parts() const { return static_cast<int>(helpers_.size()) + 1; }
  // Calls job(0) .. job(parts() - 1) at the same time, each part on its own thread. The job must
  // not call Run itself.
  void Run(const std::function<void(int part)>& job);

  // Parts to use when the caller does not say: two where there is more than one core.
  static int DefaultParts();

 private:
  struct Helper;
  std::vector<std::unique_ptr<Helper>> helpers_;
};

}  // namespace sdlbackend
