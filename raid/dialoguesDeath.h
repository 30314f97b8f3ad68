// A captain's last words on a raid map, opened when that captain dies; closing it counts the captain's place.
// Here: what the captain's death opens; the keep rule, the page's text, the page turns and the close are
// added with the dialogue boxes.
#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Text.h"

class dialoguesDeath : public zd::Behaviour {
public:
    std::string condition;
    zd::Ref<zd::GameObject> guiDialigue;
    zd::Ref<zd::Text> textDialog;
    zd::Ref<zd::Image> picture;
    zd::Ref<zd::GameObject> buttonOk;
    zd::Ref<zd::GameObject> buttonNext;
    std::vector<std::string> dialogue;  // keys of the table "Dialogues", first page first
    std::vector<zd::Ref<zd::AudioClip>> dialogueAd;
    std::vector<zd::Ref<zd::Sprite>> pictures;
    float volumen = 1;
    zd::Ref<zd::AudioSource> audioSours;
    bool closed = false;

    void show();
    void PlayAudio(zd::AudioClip* talk);
};
