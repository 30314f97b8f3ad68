// Opening a captain's death dialogue.
#include "raid/dialoguesDeath.h"

#include "platform/Tween.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"

using namespace zd;

ZD_REGISTER(dialoguesDeath) {
    ZD_FIELD(condition);
    ZD_FIELD(guiDialigue);
    ZD_FIELD(textDialog);
    ZD_FIELD(picture);
    ZD_FIELD(buttonOk);
    ZD_FIELD(buttonNext);
    ZD_FIELD(dialogue);
    ZD_FIELD(dialogueAd);
    ZD_FIELD(pictures);
    ZD_FIELD(volumen);
    ZD_FIELD(audioSours);
}

void dialoguesDeath::show() {
    closed = false;
    guiDialigue->SetActive(true);
    Tween::scale(guiDialigue.get(), {1, 1, 0}, 0.2f);
    const bool last = dialogue.size() < 2;
    buttonNext->SetActive(!last);
    buttonOk->SetActive(last);
    // The page's text comes from the raid controller's text lookup, added with the scene core.
    picture->sprite = pictures.at(0);
    PlayAudio(dialogueAd.at(0).get());
}

void dialoguesDeath::PlayAudio(AudioClip* talk) {
    if (!AdministratorRansak::sound) return;
    audioSours->Stop();
    audioSours->clip = talk;
    audioSours->volume = volumen;
    audioSours->Play();
}
