// The loading panel's percentage and its per-frame loop.
#include "core/LoadingPanel.h"

#include <stdexcept>

#include "platform/Image.h"
#include "platform/Math.h"

using namespace zd;

float LoadingPanel::percent(float progress) {
    return Mathf::Clamp01(progress / 0.9f) * 100.f;
}

std::string LoadingPanel::percentText(float percent) {
    return toText(Mathf::RoundToInt(percent)) + "%";
}

void LoadingPanel::show(GameObject& from, GameObject& panel, const std::vector<Ref<Sprite>>& pictures) {
    from.SetActive(false);
    show(panel, pictures);
}

void LoadingPanel::show(GameObject& panel, const std::vector<Ref<Sprite>>& pictures) {
    panel.SetActive(true);
    Image* image = panel.GetComponent<Image>();
    if (!image) throw std::logic_error("the loading panel '" + panel.name + "' has no image");
    image->sprite = pictures.at(std::size_t(Random::Range(0, int(pictures.size()) - 1)));
}

Routine LoadingPanel::loadLevel(std::string levelString, Ref<Text> text) {
    const std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(levelString);
    // Kept outside the coroutine, so the load can still be looked up from elsewhere.
    lastLoad = op;
    for (;;) {
        // Written before the test for the end, so the final figure also reaches the panel.
        text->text = percentText(percent(op->progress));
        if (op->isDone) break;
        co_await nextFrame();
    }
}
