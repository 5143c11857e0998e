/*
 * Holds a card's identity, side, pile and current activity, together with pointers to the images
 * that show them. Set stores the identity and redraws the face, and the side changes only through
 * Flip, which FlipUp, FlipDown and Load call. Positions are local to the card's parent, so they
 * change meaning when SetParent moves it elsewhere.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"

namespace TorvelGame {

class Stack;

// One playing card on the table: identity, face, holding pile, drawing from the card atlas and the short
// flights and clips. Rules are asked of the current game, never decided here.
class Card : public platform::Component {
public:
    // GetSaveState returns these numbers and Load reads them back, so renumbering would change
    // what stored values mean.
    static constexpr int FACED_DOWN = 0;
    static constexpr int FACED_UP = 1;
    static constexpr int INVISBLE = 2;

    // The card's own methods set Idle, Moving, Flip and Shake; Drag and Click can only come in
    // through SetState.
    enum class State { Idle, Moving, Flip, Shake, Drag, Click };

    struct Data {
        int id = 0;
        int color = 0;
        int rank = 0;
        std::string ToString() const;
        // The id takes part in equality, so two cards of the same color and rank still differ.
        friend bool operator==(const Data&, const Data&) = default;
    };

    // Shared by every card, set whenever a layout is computed.
    static int width;
    static int height;
    // The drawn width divided by ShareData::CARD_WIDTH; it goes on the card object, while the
    // parts inside keep their native sizes.
    static float scale;

    static constexpr const char* SHOW_CLIP = "AM_Card_Show";
    static constexpr const char* SHAKE_CLIP = "AM_Card_Shake";

    // Instantiates the card template under the parent.
    static Card* Create(platform::GameObject* parent);

    void Set(int id, int rank, int color, int style);
    void SetColor(int color);
    // Data is filled by position as id, color, rank, whereas Set takes rank before color.
    Data GetData() const { return {Id, Color, Rank}; }
    std::string ToString() const;

    void SetCardImage();
    void SetCardBackStyle(platform::SpritePtr sprite);
    void SetShadowActive(bool on);
    void SetCardImmovableState(bool immovable);
    bool IsImmovableShown() const;
    bool IsShadowShown() const;

    bool IsUp() const { return isUp; }
    void Flip(bool up, bool anim);
    void FlipUp(bool anim) { Flip(true, anim); }
    void FlipDown(bool anim) { Flip(false, anim); }

    void SetParent(platform::GameObject* parent, bool reset);
    void SetPosition(platform::Vec3 position);
    platform::Vec3 GetPosition() const { return gameObject().localPosition(); }
    // The callback may be empty; the duration is in seconds.
    void MoveToPosition(platform::Vec3 position, std::function<void()> callback, double duration);
    void SaveOldPosition();
    void ReturnToOldPosition();
    platform::Vec3 GetHintPosition() const;
    platform::Vec3 GetScreenPosition() const;
    void Reset();

    void Shake();
    void StopShake();
    // Changes the field alone: a running flight or clip goes on and sets Idle when it ends.
    void SetState(State s) { state = s; }
    State GetState() const { return state; }
    bool IsIdel() const { return state == State::Idle; }

    Stack* GetStack() const { return stack; }
    // Records the pile on the card only; the pile's own list is not touched here.
    void SetStack(Stack* s) { stack = s; }
    int GetStackId() const;
    int GetIndexOnStack() const;
    void RemoveFromCurrentStack();
    bool Test(const Stack& destination) const;

    int GetSaveState() const;
    void Load(int saveState);

    static constexpr const char* ATLAS = "Texture/Card";

    // The drawn parts of the face.
    const platform::Image& rankSign() const { return *rankImage; }
    const platform::Image& smallSuitSign() const { return *colorSmallImage; }
    const platform::Image& bigSuitSign() const { return *colorBigImage; }
    const platform::Image& courtPicture() const { return *colorBigPattern; }
    const platform::Image& backPicture() const { return *cardBackImage; }
    bool IsPatternShown() const;
    bool IsBigSuitShown() const;
    bool IsBackShown() const;
    platform::GameObject& animatedChild() const { return *cardAnimation; }
    platform::Animator& cardAnimator() const { return *animCallback; }

    // Writing these fields directly does not redraw the face; Set and SetColor do, through
    // SetCardImage.
    int Id = 0;
    int Color = 0;
    int Rank = 0;
    // With the initial 1, every rank shows the big suit and no court picture.
    int Style = 1;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool isUp = false;
    // Not owned, and null while the card is on no pile.
    Stack* stack = nullptr;
    // In these patterns {0} takes the set number and {1} the rank here but the color in the three
    // below, where a {2} takes the rank.
    const std::string cardNum = "card_num_s{0}_{1}";
    const std::string cardColorSmall = "card_color_s{0}_{1}_small";
    const std::string cardColorBig = "card_color_s{0}_{1}_big";
    const std::string cardColorPattern = "card_color_s{0}_{1}_{2}";
    platform::Vec3 oldPosition;
    platform::GameObject* oldParent = nullptr;
    State state = State::Idle;

    // These pointers refer to child objects and are null until Awake fills them, so nothing may be
    // drawn before that.
    platform::Image* colorSmallImage = nullptr;
    platform::Image* colorBigImage = nullptr;
    platform::Image* colorBigPattern = nullptr;
    platform::Image* rankImage = nullptr;
    platform::Image* shadow = nullptr;
    platform::Image* cardBackImage = nullptr;
    platform::GameObject* cardAnimation = nullptr;
    platform::Animator* animCallback = nullptr;
    platform::Image* cardImmovable = nullptr;

    // Kept so that a new flight can stop the one under way.
    platform::Tween flight_;
};

}  // namespace TorvelGame
