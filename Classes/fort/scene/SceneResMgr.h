#pragma once

#include <map>
#include <string>

namespace fort {

// Reference-counted loading of the sprite sheets of scene objects: the
// first request of a sheet loads it, later ones count. Sheets stay until
// the scene is cleared. The shared building sheet stays loaded for good
// and is not counted.
class SceneResMgr {
public:
    struct _ResNode {
        std::string name;
        int count = 0;
    };

    static SceneResMgr& getSingleton();

    void loadRes(const std::string& sheet);
    // Does nothing: sheets stay until clearRes.
    void freeRes(const std::string& sheet);
    // Drops every counted sheet, in name order, and logs the texture cache.
    void clearRes();
    // Starts decoding the pictures of every counted sheet on worker threads,
    // so the scene's first frame finds them ready.
    void decodeAhead() const;

    // The count of a sheet; 0 when it is not in the table.
    int count(const std::string& sheet) const;
    std::size_t size() const { return m_sheets.size(); }

private:
    std::map<std::string, _ResNode> m_sheets;
};

}  // namespace fort
