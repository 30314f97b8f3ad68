// A dialogue box: a short scene of talk told page by page, each page a text of the table "Dialogues", a
// portrait and a spoken line. The raid's, the city's and the dungeon's boxes are this one box; each family's
// class says where its sound setting, click, text lookup and hero come from.
#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Text.h"

namespace zd {
class Collider;
}

class DialogueBox : public zd::Behaviour {
public:
    bool start = false;  // opens by itself at start; set once the trigger has opened it (not every box)
    zd::Ref<zd::GameObject> guiDialigue;
    zd::Ref<zd::Text> textDialog;
    zd::Ref<zd::Image> picture;
    zd::Ref<zd::GameObject> buttonOk;
    zd::Ref<zd::GameObject> buttonNext;
    // The pages, first page first: three parallel lists of one length; a turned page leaves all three.
    std::vector<std::string> dialogue;  // keys of the table "Dialogues"
    std::vector<zd::Ref<zd::AudioClip>> dialogueAd;
    std::vector<zd::Ref<zd::Sprite>> pictures;
    float volumen = 1;
    zd::Ref<zd::AudioSource> audioSours;

    // Opens the panel on the first page left.
    virtual void show();
    void next();
    void ok();
    // The end of the closing tween.
    virtual void close();
    void PlayAudio(zd::AudioClip* talk);
    // 1 s, then the box opens.
    zd::Routine startE();

protected:
    virtual bool soundOn() const = 0;
    virtual void clickSound() = 0;
    virtual void lookUp(const std::string& key) = 0;  // the page's text into `textDialog`
    virtual const zd::Transform* hero() const = 0;

    void takeSource();
    bool isHero(const zd::Collider& other) const;
    // The hero walked in: the box opens once, and never by its trigger when it opened by itself.
    void heroEntered();
};
