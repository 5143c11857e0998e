/*
 * Takes a game from the choice of its deck order to its win and carries it across a restart.
 * NewGame settles type, date and difficulty, fills randoms from a level or a shuffle, and hands
 * over to Redeal, which rebuilds the stock from randoms and has the current game deal it; replays
 * and fixed deck orders join that path at Redeal. TestIfWon moves the state on to Playing or
 * Complete. Cards, piles, score and history live in ShareData's registry, so that must be filled
 * before these methods run; the members here hold the deal's identity and progress.
 */
#include "play/GameLogic.h"

#include <random>
#include <utility>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "play/GameSaveHelper.h"
#include "play/GameScore.h"
#include "play/RecordList.h"
#include "player/AnalyticsSink.h"
#include "player/InterstitialPacing.h"
#include "player/LevelManager.h"
#include "player/PlayerManager.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "services/SettingManager.h"
#include "services/SoundManager.h"
#include "services/SoundRes.h"
#include "table/Game.h"
#include "table/MovingCards.h"
#include "table/ShareData.h"
#include "table/Stack.h"

namespace TorvelGame {

namespace {

// Deck orders of the built-in first deals, bottom of the stock first.
constexpr const char* kFirstSimpleLevel =
    "47,33,45,41,43,28,37,24,40,36,29,44,27,25,34,42,38,35,5,4,3,2,1,0,11,10,9,8,7,6,17,16,15,21,22,23,14,13,12,18,"
    "19,20,39,26,30,32,31,46";
// This order and the next hold 104 ids each, the one above 48, so each fits a table with exactly
// that many cards. On a table of another size DeckOrder rejects the order and the game is
// shuffled.
constexpr const char* kFirstMediumLevel =
    "54,21,95,103,57,55,16,40,33,9,37,17,27,77,84,38,32,74,30,28,58,52,78,62,73,83,45,65,24,63,67,14,64,25,71,56,29,"
    "75,85,34,90,0,3,81,100,92,102,26,10,7,51,11,36,44,6,13,42,46,22,47,98,66,41,69,60,72,99,97,88,20,61,76,68,70,"
    "101,82,2,53,89,80,15,4,35,1,86,12,87,39,5,59,18,49,96,31,94,91,79,93,50,23,43,8,19,48";
constexpr const char* kFirstExpertLevel =
    "81,44,4,39,34,66,61,68,36,16,90,15,57,14,86,13,1,49,27,65,2,24,88,70,59,97,7,17,12,102,84,22,89,98,29,40,26,69,"
    "28,51,37,25,31,101,87,77,32,74,85,94,78,82,58,63,33,19,11,48,80,76,45,50,42,43,67,30,95,38,47,79,60,3,35,5,62,"
    "93,8,23,53,73,75,100,21,92,72,83,91,0,20,54,9,6,52,56,10,41,64,96,55,103,71,18,46,99";

const ShareData::Registry& Table() { return ShareData::registry(); }

// Every table card exactly once: laying a card twice, or one the table does not have, would corrupt it.
bool IsWholeDeck(const std::vector<int>& ids) {
    return Level::IsPermutation(ids, static_cast<int>(Table().cards.size()));
}

}  // namespace

// The lambda captures nothing and asks PlayerManager on each call, so it stays usable after this
// object is gone and returns the count of that moment.
GameLogic::GameLogic() {
    // The count the catalogue's easy pool goes by is raised in memory before the deal is chosen.
    LevelManager::Instance().SetPlayCountSource([] { return PlayerManager::Instance().PlayTime(); });
}

void GameLogic::NewGame(GameType gameType, std::chrono::year_month_day gameDate) {
    // Leaves before anything is changed, so a request during a running update keeps the present
    // game and its stored difficulty intact.
    if (IsBusy()) return;
    type = gameType;
    date = gameDate;
    // Type, date and difficulty must be set before ChooseLevel, which reads them from the members.
    // The difficulty is stored as well, because Load later compares the stored value with the
    // setting.
    diffculty = ShareData::GetSettingDifficulty();
    GameSaveHelper::SetGameDifficulty();

    currentLevel = ChooseLevel();
    // No level and a level whose deck does not fit the table both end in the shuffle branch below.
    std::optional<std::vector<int>> deck = currentLevel ? DeckOrder(*currentLevel) : std::nullopt;
    if (deck) {
        platform::LogInfo(
            platform::Format("NewGame level code:{0} ,cards: {1}", currentLevel->Code, currentLevel->Cards));
        randoms = GetCardDatas(*deck);
        levelCode = currentLevel->Code;
    } else {
        platform::LogInfo("NewGame randoms!");
        randoms.clear();
        // Starts from the registry's own cards, so a shuffle holds each table card once whatever
        // the size of the deck.
        for (const Card* card : Table().cards) randoms.push_back(card->GetData());
        Randomize(randoms);
        // Code 0 marks a shuffle; IsDailyDeal relies on it to refuse a daily game that was not
        // dealt from the catalogue.
        levelCode = 0;
    }
    levelID = currentLevel ? currentLevel->Id : 0;

    InterstitialPacing::Current().WaitForInterstitial();
    const std::string levelName = UmentID(type, levelID);
    AnalyticsSink& analytics = AnalyticsSink::Current();
    analytics.LogLevelStart(type, diffculty, SettingManager::Instance().GetScreenOrientation());
    analytics.UmengStartLevel(levelName);
    analytics.SendProgression(AnalyticsSink::ProgressionStatus::Start, levelName);
    platform::LogInfo("------------------------ID" + levelName);
    Redeal();
}

// An empty result makes NewGame shuffle. The daily branch comes first, so a daily game does not
// use up the built-in first deal of its difficulty.
std::optional<Level> GameLogic::ChooseLevel() {
    if (type == GameType::Daily) return LevelManager::Instance().Daily(diffculty, date);
    PlayerManager& player = PlayerManager::Instance();
    if (player.IsFirstPlay()) {
        std::optional<Level> first = GetFirstLevel(diffculty);
        // Marked even when GetFirstLevel has no deal for this difficulty; that game is shuffled
        // and later ones go to the catalogue.
        player.UpdateFirstPlay(diffculty);
        return first;
    }
    return LevelManager::Instance().Next(diffculty);
}

bool GameLogic::IsDailyDeal() const {
    // A default-constructed date has month 0 and day 0, so ok() is false until a real date has
    // been set.
    if (type != GameType::Daily || levelCode == 0 || !date.ok()) return false;
    // Asks the catalogue again for the date and difficulty instead of trusting the type, since a
    // restored game brings its own code and date.
    const std::optional<Level> deal = LevelManager::Instance().Daily(diffculty, date);
    return deal && deal->Code == levelCode;
}

std::optional<std::vector<int>> GameLogic::DeckOrder(const Level& level) {
    std::optional<std::vector<int>> ids = level.GetCardIds();
    // A list that cannot be read gives no deck without a log line here; the warning below is for
    // readable ids that do not cover the table's cards exactly once.
    if (!ids) return std::nullopt;
    if (IsWholeDeck(*ids)) return ids;
    platform::LogWarning(platform::Format("NewGame level code:{0} does not fit the table's {1} cards; shuffled",
                                          level.Code, Table().cards.size()));
    return std::nullopt;
}

// Works from the last entry down, choosing each card among those not yet placed. A candidate
// sharing rank or color with the card just placed above is drawn again, up to ten draws in all,
// and then the last draw is taken as it is. The limit ends the loop when the remaining cards all
// clash. With 4 cards, index 3 takes one of 0 to 3, index 2 one of 0 to 2, index 1 one of 0 and 1,
// and index 0 keeps what is left, unchecked.
void GameLogic::Randomize(std::vector<Card::Data>& cards) {
    const int n = static_cast<int>(cards.size());
    if (n == 0) return;
    std::mt19937_64& random = platform::Runtime::Current().random();
    auto next = [&](int k) { return std::uniform_int_distribution<int>(0, k - 1)(random); };
    std::swap(cards[n - 1], cards[next(n)]);
    for (int i = n - 2; i >= 1; --i) {
        // The reference stays valid and unchanged through the swap below, because b is at most i.
        const Card::Data& above = cards[i + 1];
        int b = next(i + 1);
        for (int draws = 1; draws < 10 && (cards[b].rank == above.rank || cards[b].color == above.color); ++draws)
            b = next(i + 1);
        std::swap(cards[i], cards[b]);
    }
}

std::vector<Card::Data> GameLogic::GetCardDatas(const std::vector<int>& cardIds) {
    std::vector<Card::Data> datas;
    datas.reserve(cardIds.size());
    for (int id : cardIds) datas.push_back(Table().cards[id]->GetData());
    return datas;
}

// The reverse of GetCardDatas: a saved game stores these ids, and Load turns them back into
// randoms.
std::vector<int> GameLogic::GetRandomCardIds() const {
    std::vector<int> ids;
    ids.reserve(randoms.size());
    for (const Card::Data& data : randoms) ids.push_back(data.id);
    return ids;
}

// Brings the table to the moment before dealing: score, history, moving cards and piles are
// cleared, then the deck lies face down in the deal stack. The game state, the watched flag and
// randoms are left alone, so randoms must already hold the wanted order.
void GameLogic::Reset() {
    const ShareData::Registry& table = Table();
    isWin = false;
    table.gameScore->Reset();
    table.recordList->Reset();
    table.movingCards->Reset();
    for (Stack* stack : table.stacks) stack->Reset();

    Stack* deck = table.currentGame->GetDealStack();
    // The first entry becomes the bottom of the stock. Cards are found by id, so an id must equal
    // the card's index in the registry.
    for (const Card::Data& data : randoms) {
        Card* card = table.cards[data.id];
        deck->AddCard(card);
        card->FlipDown(false);
    }
    deck->UpdateSpacing(false);
    // The bottom card is drawn first and the top card last.
    for (int i = deck->GetSize() - 1; i >= 0; --i) {
        platform::GameObject& card = deck->GetCard(i)->gameObject();
        card.SetActive(true);
        // Going from top to bottom, each card is put before those handled earlier. For indexes 2,
        // 1, 0 the sibling order ends as 0, 1, 2.
        card.SetAsFirstSibling();
    }
}

// Replaces the deck order alone; type, date, level code and level id stay as they were.
void GameLogic::DealDeckOrder(const std::vector<int>& cardIds) {
    randoms = GetCardDatas(cardIds);
    Redeal();
}

// The common end of each way to deal. Reset must come before DealNewGame, which needs the full
// stock, and the Started state is announced before the cards are dealt. There is no busy check
// here, so callers that need one make it themselves.
void GameLogic::Redeal() {
    watched = false;
    Reset();
    SetGameState(GameState::Started);
    Table().currentGame->DealNewGame();
    platform::Runtime::Current().routines().Start(PlayDealAudio());
    InterstitialPacing::Current().WaitForInterstitial();
}

platform::Routine GameLogic::PlayDealAudio() {
    // The sound starts 0.1, 0.4 and 0.7 seconds after the deal. The routine uses no member of
    // GameLogic, so it does not depend on this object's lifetime.
    co_await platform::WaitSeconds{0.1};
    for (int i = 0; i < 3; ++i) {
        SoundManager::Instance().PlaySound(SoundRes::new_deal);
        co_await platform::WaitSeconds{0.3};
    }
}

void GameLogic::ReplayGame() {
    // A game still in Started has had no move, so dealing it again would change nothing; a won
    // game may be replayed.
    const bool played = state == GameState::Playing || state == GameState::Complete;
    if (played && !IsBusy() && !randoms.empty()) Redeal();
}

void GameLogic::SetGameState(GameState newState) {
    EventManager::Instance().PostMessageData(MsgType::Game_StateChange, newState);
    state = newState;
}

// Without a win, each call announces Playing, which is also how a freshly dealt game leaves
// Started.
void GameLogic::TestIfWon() {
    const ShareData::Registry& table = Table();
    if (!table.currentGame->WinTest()) {
        SetGameState(GameState::Playing);
        return;
    }
    if (isWin) return;
    // Set before the closing steps, so a further call while they run, or on the finished table,
    // returns above and the extra score is not added twice. Reset clears it for the next deal.
    isWin = true;
    SetGameState(GameState::Complete);
    table.gameScore->AddExtraScore(diffculty);
    GameSaveHelper::SetGameState(static_cast<int>(GameState::Complete));
    table.recordList->Reset();
    table.currentGame->OnGameEnd();
}

std::optional<Level> GameLogic::GetFirstLevel(int difficulty) {
    const char* cards = nullptr;
    switch (difficulty) {
        case ShareData::DIFFICULTY_10:
            cards = kFirstSimpleLevel;
            break;
        case ShareData::DIFFICULTY_1:
            cards = kFirstMediumLevel;
            break;
        case ShareData::DIFFICULTY_2:
            cards = kFirstExpertLevel;
            break;
        default:
            return std::nullopt;
    }
    Level level;
    // Id and code are both the guide number: IsGuideLevel recognises the deal by its code, and
    // analytics names it "N99999" by its id.
    level.Id = GUIDE_LEVEL;
    level.Code = GUIDE_LEVEL;
    level.Cards = cards;
    level.Active = 1;
    return level;
}

std::string GameLogic::UmentID(GameType gameType, int id) {
    // A game without a level has id 0, so an ordinary one is named "N00000".
    return (gameType == GameType::Daily ? "D" : "N") + platform::PadNumber(id, 5);
}

void GameLogic::SetWatched() {
    // The state in memory is kept. Save returns early while this flag is set, so it does not write
    // over the UnStart stored below.
    watched = true;
    // From now on the stored game is no game under way: a restart does not bring back the game given up for it.
    GameSaveHelper::SetGameState(static_cast<int>(GameState::UnStart));
}

void GameLogic::Save() {
    // Runs for a watched game too, before the early return.
    Table().currentGame->FinishMotion();
    if (watched) return;
    // The state is stored in each case below, the position just for Started and Playing. After a
    // win the stored state is therefore Complete while the position keys keep what an earlier save
    // wrote.
    GameSaveHelper::SetGameState(static_cast<int>(state));
    // A game dealt but not yet moved is saved too: otherwise the next start would bring back the game before it.
    if (IsGamePlayStete()) GameSaveHelper::SaveGame(LogicPart());
}

GameSaveData GameLogic::SaveData() const { return GameSaveHelper::Collect(LogicPart()); }

// Score, records, piles and faces are left at their defaults here; GameSaveHelper::Collect adds
// them from the registry.
GameSaveData GameLogic::LogicPart() const {
    GameSaveData game;
    game.gameSelected = GameSaveHelper::GetPlayedMode();
    game.isWin = isWin;
    game.levelCode = levelCode;
    game.levelId = levelID;
    game.date = date;
    game.type = static_cast<int>(type);
    game.randomCards = GetRandomCardIds();
    return game;
}

bool GameLogic::Load() {
    std::optional<GameSaveData> saved = GameSaveHelper::LoadGame();
    if (!saved) return false;
    // The stored mode and difficulty change as soon as a game of another mode is dealt, before that game is first
    // saved: the save on disk then belongs to another game.
    const int mode = GameSaveHelper::GetPlayedMode();
    const int difficulty = GameSaveHelper::GetGameDifficulty();
    if (saved->gameSelected != mode || difficulty != ShareData::GetSettingDifficulty()) {
        platform::LogWarning(platform::Format(
            "{0} saved game dropped: saved in mode {1}, stored difficulty {2}; the table is of mode {3}, difficulty "
            "{4}",
            GameSaveData::Tag, saved->gameSelected, difficulty, mode, ShareData::GetSettingDifficulty()));
        return false;
    }
    // The table is restored before any member is assigned, so a rejected save leaves this object's
    // fields untouched.
    if (!GameSaveHelper::RestoreTable(*saved)) return false;
    isWin = saved->isWin;
    // A save without a readable date keeps the date held so far.
    if (saved->date) date = *saved->date;
    type = saved->type == static_cast<int>(GameType::Daily) ? GameType::Daily : GameType::Normal;
    levelCode = saved->levelCode;
    levelID = saved->levelId;
    currentLevel.reset();
    // The deck order is needed again after a restore, since ReplayGame deals from randoms and
    // refuses when it is empty.
    randoms = GetCardDatas(saved->randomCards);
    diffculty = difficulty;
    return true;
}

void GameLogic::LoadLatelyGame() {
    int stored = GameSaveHelper::GetGameState();
    // Started and Playing come back as they were stored; any other number, including one outside
    // the enum, becomes UnStart.
    GameState restored = stored == static_cast<int>(GameState::Playing) || stored == static_cast<int>(GameState::Started)
                             ? GameState(stored)
                             : GameState::UnStart;
    platform::LogInfo(std::string("LoadLatelyGame gameState : ") +
                      GameStateName(stored >= 0 && stored <= 3 ? GameState(stored) : GameState::UnStart));
    // A dropped save leaves no game begun, so the new game dealt in its place counts nothing for it.
    const bool loaded = Load();
    // Announced after Load, so listeners hear of the state when the cards are already in place.
    SetGameState(loaded ? restored : GameState::UnStart);
    if (!loaded) EventManager::Instance().PostMessage(MsgType::UI_Menu_NewGame);
}

// Asked by NewGame and ReplayGame before they touch the table.
bool GameLogic::IsBusy() { return Table().currentGame->IsUpdateGamePlay(); }

}  // namespace TorvelGame
