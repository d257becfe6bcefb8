#pragma once

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace tonewell {

// While one lives, the thread's floating-point unit treats subnormal numbers as zero, both as
// operands and as results; the thread's previous mode comes back when it goes.
// A filter that feeds back into itself, left without input, decays into subnormal numbers and
// can settle there for good. On x86 every operation on one costs many times a normal one, so the
// render would grow slower after the last note and stay so. Such numbers lie more than 700 dB
// below full scale: flushing them changes nothing audible. On other processors it does nothing.
class FlushDenormals {
 public:
  FlushDenormals() {
#if defined(__SSE__)
    saved_ = _mm_getcsr();
    _mm_setcsr(saved_ | kFlushToZero | kDenormalsAreZero);
#endif
  }
  ~FlushDenormals() {
#if defined(__SSE__)
    _mm_setcsr(saved_);
#endif
  }
  FlushDenormals(const FlushDenormals&) = delete;
  FlushDenormals& operator=(const FlushDenormals&) = delete;

 private:
  // The MXCSR bits: results that would be subnormal become zero (flush to zero), and subnormal
  // operands are read as zero (denormals are zero).
  static constexpr unsigned kFlushToZero = 0x8000;
  static constexpr unsigned kDenormalsAreZero = 0x0040;
  unsigned saved_ = 0;
};

}  // namespace tonewell
