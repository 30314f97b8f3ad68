// The random sky of a scene and its fog.
#include "core/skybox.h"

#include "platform/TypeRegistry.h"

using namespace zd;

// Picks one of four pairs of sky and fog colour when the scene starts and puts both into the
// render settings.
ZD_REGISTER(skybox) {
    ZD_FIELD(skybox1);
    ZD_FIELD(skybox2);
    ZD_FIELD(skybox3);
    ZD_FIELD(skybox4);
}

void skybox::Start() {
    struct Look {
        Ref<Material> sky;
        Color fog;
    };
    const Look looks[] = {{skybox1, Color::bytes(74, 78, 88)},
                          {skybox2, Color::bytes(211, 211, 164)},
                          {skybox3, Color::bytes(216, 218, 208)},
                          {skybox4, Color::bytes(171, 203, 205)}};
    // Range includes both ends, so 0 to 3 reaches all four rows.
    const Look& look = looks[Random::Range(0, 3)];
    RenderSettings::skybox = look.sky;
    RenderSettings::fogColor = look.fog;
}
