#pragma once

#include <memory>
#include <string>

namespace engine {

// A font the immediate-mode GUI writes with: a name and a size in pixels (the headless engine
// measures every font with the same glyph box, see GuiStyle).
class Font {
public:
    Font(std::string name, int size) : _name(std::move(name)), _size(size > 0 ? size : 0) {}

    // A font of the operating system by name, at a size (pixels).
    static std::shared_ptr<Font> CreateDynamicFontFromOSFont(const std::string& fontName, int size);

    const std::string& Name() const { return _name; }
    int Size() const { return _size; }

private:
    std::string _name;
    int _size;
};

}  // namespace engine
