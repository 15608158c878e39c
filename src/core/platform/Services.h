#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace quillo {

// The one owner of the process's services (ApplicationServices is the application's). A service
// is built the first time something asks for it, or in the order the owner builds them in; either
// way they are destroyed newest first, so a service never outlives one it was built with. The
// services' `shared()` and `standard()` accessors forward to the owner in use; stand-ins are
// installed here too. Used on the main thread.
class Services {
public:
    // Becomes the owner in use until it ends.
    Services();
    virtual ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The owner in use; the process ends with a message when there is none.
    static Services& current();
    static bool exists();

    // The service of type T, built by `make` (returning a std::shared_ptr<T>) on first use.
    template <class T, class Make> const std::shared_ptr<T>& pointer(Make&& make) {
        if (Holder* held = find(typeid(T)))
            return static_cast<Typed<T>*>(held)->service;
        // Built before it is stored: whatever it builds on is stored first, and so outlives it.
        std::shared_ptr<T> built = std::forward<Make>(make)();
        return static_cast<Typed<T>*>(store(std::make_unique<Typed<T>>(std::move(built))))->service;
    }
    template <class T, class Make> T& get(Make&& make) {
        return *pointer<T>(std::forward<Make>(make));
    }
    template <class T> T& get() {
        return get<T>([] { return std::make_shared<T>(); });
    }
    // The service of type T when it has been built, else null.
    template <class T> T* find() const {
        Holder* held = find(typeid(T));
        return held ? static_cast<Typed<T>*>(held)->service.get() : nullptr;
    }
    // Puts `service` in the place of the service of type T (a stand-in); null destroys the one
    // built, so the next use builds the default again.
    template <class T> void install(std::shared_ptr<T> service) {
        if (!service)
            remove(typeid(T));
        else if (Holder* held = find(typeid(T)))
            static_cast<Typed<T>*>(held)->service = std::move(service);
        else
            store(std::make_unique<Typed<T>>(std::move(service)));
    }
    template <class T> void drop() { remove(typeid(T)); }

private:
    struct Holder {
        explicit Holder(std::type_index held) : type(held) {}
        virtual ~Holder() = default;
        std::type_index type;
    };
    template <class T> struct Typed final : Holder {
        explicit Typed(std::shared_ptr<T> held) : Holder(typeid(T)), service(std::move(held)) {}
        std::shared_ptr<T> service;
    };

    std::vector<std::unique_ptr<Holder>>::const_iterator position(std::type_index type) const;
    Holder* find(std::type_index type) const;
    Holder* store(std::unique_ptr<Holder> holder);
    void remove(std::type_index type);

    Services* m_previous = nullptr;
    // In building order.
    std::vector<std::unique_ptr<Holder>> m_services;
};

} // namespace quillo
