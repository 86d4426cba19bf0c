#pragma once
// The score of the play HUD: the run's score in big digits and the best score under it.
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

class KZUIText;

class KZTDCanvasScoreContainer : public rt::Behaviour, public rt::Singleton<KZTDCanvasScoreContainer> {
public:
    // The child "Curr Score" and the child "Score" of "Best Container".
    KZUIText* currScoreText = nullptr;
    KZUIText* bestScoreText = nullptr;

    void Create();
    // Shows the run's score and the best score; called by the cube after every roll.
    void UpdateScores();

    // Called by KZTDCanvas.
    void StartHomeBeginState();
    void StartHomeEndState();
    void StartPlayBeginState();
};
