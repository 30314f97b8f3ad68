// A captain's last words on a raid map, opened when that captain dies; closing it counts the captain's place
// 6 s later, once however often it is closed.
#pragma once

#include "platform/Routine.h"
#include "raid/dialogues.h"

class dialoguesDeath : public RaidDialogue {
public:
    bool closed = false;

    void Start() override;
    void show() override;
    void close() override;
    zd::Routine updatePlaces();
};
