// Bakes the navigation mesh of every scene (or of the scenes named) into "scenes/<Name>.nav" beside it, or with
// --check tells which baked meshes are missing or no longer match their scene, for CI.
//
//   zidadoz-bake [--content DIR] [--check] [SCENE...]
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Content.h"
#include "platform/NavMeshBuild.h"
#include "platform/Navigation.h"
#include "platform/TestEngine.h"

using namespace zd;

// Reads the options, then builds each scene's objects without running them, gathers their
// navigation geometry and turns it into the bytes of a mesh. A plain run writes those bytes to the
// scene's baked file; with --check nothing is written, and the same bytes are compared with the
// file on disk instead. The first scene that throws ends the run, while stale meshes are counted
// so that one check reports them all.
int main(int argc, char** argv) {
    std::string content = ZD_CONTENT_DIR;
    bool check = false;
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            // A --content with no folder after it also ends up here, since the branch above needs
            // a following argument.
            std::cerr << "usage: zidadoz-bake [--content DIR] [--check] [SCENE...]\n";
            return 2;
        } else {
            scenes.push_back(arg);
        }
    }
    namespace fs = std::filesystem;
    if (scenes.empty())
        for (const auto& entry : fs::directory_iterator(fs::path(content) / "scenes"))
            if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
    // A directory is listed in no particular order; sorting keeps the output the same between
    // runs.
    std::sort(scenes.begin(), scenes.end());

    TestOptions options;
    options.contentPath = content;
    TestEngine engine(std::move(options));
    AssetStore& assets = engine.engine().assets();
    int stale = 0;
    for (const std::string& scene : scenes) {
        try {
            AssetStore::checkName(scene, "scene");
            const std::string file = "scenes/" + scene + ".json";
            const BuiltObjects built = Content::buildScene(assets, file, assets.readJson(file));
            std::vector<const GameObject*> objects;
            // These are borrowed pointers; `built` owns the objects and has to outlive their use.
            for (const auto& go : built.owned) objects.push_back(go.get());
            const NavGeometry geometry = NavGeometry::of(objects);
            const fs::path baked = fs::path(content) / Navigation::bakedFile(scene);
            if (geometry.triangles.empty()) {
                // A scene without ground needs no mesh, so here a baked file that exists is the
                // stale case.
                if (check && fs::exists(baked)) {
                    std::cout << scene << ": has no ground, but a baked mesh\n";
                    ++stale;
                }
                continue;
            }
            const std::vector<std::uint8_t> bytes = NavMeshTiles::build(geometry)->save();
            if (check) {
                // Stays empty when there is no file, which the message below reports as missing.
                std::vector<std::uint8_t> old;
                if (fs::exists(baked)) {
                    std::ifstream in(baked, std::ios::binary);
                    old.assign(std::istreambuf_iterator<char>(in), {});
                }
                // The comparison is byte for byte, so it relies on the build giving equal bytes
                // for equal geometry.
                if (old != bytes) {
                    std::cout << scene << ": the baked navigation mesh is " << (old.empty() ? "missing" : "out of date")
                              << " (run tools/bake-navigation)\n";
                    ++stale;
                }
                continue;
            }
            std::ofstream out(baked, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            // Streams do not throw by default, so a file that could not be opened is turned into
            // an exception here for the handler below.
            if (!out) throw std::runtime_error("cannot write " + baked.string());
            std::cout << scene << ": " << bytes.size() << " bytes\n";
        } catch (const std::exception& e) {
            std::cerr << scene << ": " << e.what() << "\n";
            return 1;
        }
    }
    // Two stale scenes still give 1, as one does; 2 is kept for wrong usage.
    return stale ? 1 : 0;
}
