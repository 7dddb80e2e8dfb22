#pragma once

// An object made on one thread and handed to another through Qt (a posted event): Qt orders
// the two through its event queue's lock, which ThreadSanitizer cannot see (Qt is not built for
// it). Under the sanitizer the object says so itself: the maker calls TellHandedOver once it has
// written it, the taker TellTakenOver before it reads it. Elsewhere both are nothing.

#if defined(__SANITIZE_THREAD__)
#define PL_THREAD_HANDOVER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PL_THREAD_HANDOVER 1
#endif
#endif

#ifdef PL_THREAD_HANDOVER
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace platform
{

inline void TellHandedOver(void* object)
{
#ifdef PL_THREAD_HANDOVER
    __tsan_release(object);
#else
    static_cast<void>(object);
#endif
}

inline void TellTakenOver(void* object)
{
#ifdef PL_THREAD_HANDOVER
    __tsan_acquire(object);
#else
    static_cast<void>(object);
#endif
}

} // namespace platform
