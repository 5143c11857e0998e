#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"

namespace platform {

// The one scene of the program: its root objects, the per-frame component updates, deferred destruction,
// look-ups by tag and name, and the change counter that tells the renderer whether to draw.
class Scene {
public:
    Scene();
    ~Scene();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // First active object with the tag, or null.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // First active object whose name is `name`, or whose path ends with "/" + name when name has a '/'.
    GameObject* FindActive(std::string_view nameOrPathSuffix) const;
    // Every active object, depth first in drawing order.
    std::vector<GameObject*> ActiveObjects() const;

    // Frame phases, called by the runtime.
    void RunUpdate();
    void RunLateUpdate();
    void RemoveDestroyed();

    // Anything that changes what is drawn marks the scene; the renderer draws when it is marked.
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }
    // Objects or components came, went, were shown, hidden, switched or reordered: which canvases there are
    // and in which order may have changed.
    void MarkStructureChanged() { ++structure_; }
    uint64_t structure() const { return structure_; }

    // Destroys every object now (runtime shutdown).
    void Clear();

private:
    friend class GameObject;
    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachRoot(GameObject* object);
    void QueueDestroy(GameObject* object) { pendingDestroy_.push_back(object); }
    template <typename Called>
    std::vector<Weak<Component>> ActiveComponents(Called called) const;
    // Adds the components `called` takes from the list's active subtrees; whether any of them has a phase left
    // to call.
    template <typename Called>
    static bool CollectCalled(const std::vector<std::unique_ptr<GameObject>>& list, Called& called,
                              std::vector<Weak<Component>>& out);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Weak<GameObject>> pendingDestroy_;
    uint64_t version_ = 1;
    uint64_t structure_ = 1;
};

// The scene of the current runtime.
Scene& CurrentScene();
// Marks the current scene changed; safe to call when no runtime exists.
void MarkSceneChanged();
void MarkSceneStructureChanged();

}  // namespace platform
