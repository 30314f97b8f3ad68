// The base of everything the engine can destroy, and the weak handle game code holds to it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace zd {

class Object {
public:
    Object() : life_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *life_ = false; }

    // False from the moment the engine has destroyed the object.
    bool alive() const { return *life_; }
    const std::shared_ptr<bool>& life() const { return life_; }

protected:
    void markDead() { *life_ = false; }

private:
    std::shared_ptr<bool> life_;
};

// A weak handle: reads as none once its object is gone, so "is it still there" is one test.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return life_ && *life_ ? ptr_ : nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* checked() const;
    T* ptr_ = nullptr;
    std::shared_ptr<bool> life_;
};

// Using a handle whose object is gone is a fault of the calling step, as in the game's engine.
class MissingReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
T* Ref<T>::checked() const {
    T* p = get();
    if (!p) throw MissingReference("the object of this reference is gone or was never set");
    return p;
}

}  // namespace zd
