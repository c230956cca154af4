#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds the references of freshly created objects until the end of the frame (Director::mainLoop calls
// clear()); tests call clear() to free what they created and did not keep.
class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();

    // Takes over one reference of object.
    void add(Ref* object);
    // Releases every held reference; objects added while clearing are released too.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

  private:
    std::vector<Ref*> m_objects;
};

}  // namespace engine
