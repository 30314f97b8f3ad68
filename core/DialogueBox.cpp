// The dialogue box's pages, buttons, spoken lines and opening.
#include "core/DialogueBox.h"

#include "platform/Collider.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Tells a dialogue from the front of three parallel lists. Opening shows the front page, turning
// drops it from all three and opens again, and the last page's button shrinks the panel before
// closing it.
ZD_REGISTER(DialogueBox) {
    ZD_FIELD(guiDialigue);
    ZD_FIELD(textDialog);
    ZD_FIELD(picture);
    ZD_FIELD(buttonOk);
    ZD_FIELD(buttonNext);
    ZD_FIELD(dialogue);
    ZD_FIELD(dialogueAd);
    ZD_FIELD(pictures);
    ZD_FIELD(volumen);
    ZD_METHOD(show);
    ZD_METHOD(next);
    ZD_METHOD(ok);
    ZD_METHOD(close);
}

void DialogueBox::show() {
    guiDialigue->SetActive(true);
    Tween::scale(guiDialigue.get(), {1, 1, 0}, 0.2f);
    // One page left brings the OK button, two or more the next button.
    const bool last = dialogue.size() < 2;
    buttonNext->SetActive(!last);
    buttonOk->SetActive(last);
    lookUp(dialogue.at(0));
    picture->sprite = pictures.at(0);
    PlayAudio(dialogueAd.at(0).get());
}

void DialogueBox::next() {
    clickSound();
    // All three lists lose their front together, or text, portrait and voice would no longer
    // match.
    dialogue.erase(dialogue.begin());
    dialogueAd.erase(dialogueAd.begin());
    pictures.erase(pictures.begin());
    show();
}

void DialogueBox::ok() {
    clickSound();
    // Closing waits for the tween's end, so the shrinking is seen.
    Tween::scale(guiDialigue.get(), Vector3::zero(), 0.2f).setOnComplete(this, [this] { close(); });
}

void DialogueBox::close() {
    guiDialigue->SetActive(false);
    buttonOk->SetActive(false);
}

void DialogueBox::PlayAudio(AudioClip* talk) {
    if (!soundOn()) return;
    AudioSource& source = *audioSours;
    // One source speaks every page, so turning early cuts the previous line off.
    source.Stop();
    source.clip = talk;
    source.volume = volumen;
    source.Play();
}

Routine DialogueBox::startE() {
    co_await wait(1);
    show();
}

void DialogueBox::takeSource() {
    audioSours = gameObject()->GetComponent<AudioSource>();
}

bool DialogueBox::isHero(const Collider& other) const {
    const Transform* h = hero();
    return h && other.transform() == h;
}

void DialogueBox::heroEntered() {
    if (start) return;
    start = true;
    show();
}
