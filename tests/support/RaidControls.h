// A control of a raid scene's HUD by its path, also while its bar is slid away (the bottom bar is found
// through the raid controller, which holds it).
#pragma once

#include <stdexcept>
#include <string>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "raid/AdministratorRansak.h"

namespace zd::testing {

inline GameObject& raidControl(const AdministratorRansak& admin, const std::string& path) {
    const std::string bottom = "Canvas/Bottom/";
    Transform* found =
        path.rfind(bottom, 0) == 0 ? admin.guiMainB->transform()->Find(path.substr(bottom.size())) : nullptr;
    GameObject* go = found ? found->gameObject() : UI::find(path);
    if (!go) throw std::runtime_error("no " + path);
    return *go;
}

}  // namespace zd::testing
