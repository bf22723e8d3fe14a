// A callable handed down by reference: a pointer to it and one to a function that
// calls it, so that passing it allocates nothing and copies nothing of the callable.
#ifndef VORNEL_TEXTIO_FUNCTION_REF_H_
#define VORNEL_TEXTIO_FUNCTION_REF_H_

#include <memory>
#include <type_traits>
#include <utility>

namespace vornel {

template <class Signature>
class FunctionRef;

template <class Result, class... Args>
class FunctionRef<Result(Args...)> {
 public:
  // Calls nothing: only telling whether one was given is allowed.
  FunctionRef() = default;

  // Calls `callable`, which stays where it is and must outlive every call. Not explicit,
  // so that a callable can be passed as it is; only a named one is taken, so that none
  // is left dangling at the end of a statement.
  template <class Callable>
  requires(!std::is_same_v<std::remove_cv_t<Callable>, FunctionRef> &&
           std::is_invocable_r_v<Result, Callable&, Args...>) FunctionRef(Callable& callable)
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
        call_([](void* object, Args... args) -> Result {
          return (*static_cast<Callable*>(object))(std::forward<Args>(args)...);
        }) {}

  // Calls the member function `kMember` of `object`, which must outlive every call.
  template <auto kMember, class Object>
  static FunctionRef Member(Object& object) {
    FunctionRef ref;
    ref.object_ = const_cast<void*>(static_cast<const void*>(std::addressof(object)));
    ref.call_ = [](void* target, Args... args) -> Result {
      return (static_cast<Object*>(target)->*kMember)(std::forward<Args>(args)...);
    };
    return ref;
  }

  Result operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

  // True when there is something to call.
  explicit operator bool() const { return call_ != nullptr; }

 private:
  void* object_ = nullptr;
  Result (*call_)(void*, Args...) = nullptr;
};

}  // namespace vornel

#endif  // VORNEL_TEXTIO_FUNCTION_REF_H_
