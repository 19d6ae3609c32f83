// Ref<T>: a handle to a scene object or component that reads as empty from the moment the
// target's destruction is asked, so no component ever holds a dangling pointer.
#pragma once

#include <memory>

namespace greenrow {

// Shared by a target and every handle to it; outlives the target.
struct Life {
    bool alive = true;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr && target->lifeToken()->alive) {
            ptr_ = target;
            life_ = target->lifeToken();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const Life> life_;
};

} // namespace greenrow
