#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace vanteo {

// Root of the component classes. A component made with `CreateOwned` belongs to its owner
// and dies with it; one made on its own belongs to whoever made it.
class TComponent {
public:
    TComponent() = default;
    virtual ~TComponent();

    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    TComponent(TComponent&&) = delete;
    TComponent& operator=(TComponent&&) = delete;

    template <class T, class... Args>
    T& CreateOwned(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& created = *component;
        created.owner_ = this;
        components_.push_back(std::move(component));
        return created;
    }

    // None for a component that nobody owns.
    [[nodiscard]] TComponent* Owner() const { return owner_; }

private:
    TComponent* owner_ = nullptr;
    std::vector<std::unique_ptr<TComponent>> components_;
};

}  // namespace vanteo
