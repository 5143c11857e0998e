#pragma once

#include <array>

namespace TorvelGame {

// Every key the code looks texts up by; the tables under resources/Localization hold a text for each in
// all thirteen languages (a test checks it). Screens take keys from here rather than writing them out, and
// give a scene text its key with I18NManager::SetLocalizedText so that it follows language changes.
struct LocalizationKey {
    // Buttons of the message boxes and the loading screen.
    static constexpr const char* COMMON_OK = "common.ok";
    static constexpr const char* COMMON_YES = "common.yes";
    static constexpr const char* COMMON_NO = "common.no";
    static constexpr const char* COMMON_CANCEL = "common.cancel";
    static constexpr const char* COMMON_CLOSE = "common.close";
    static constexpr const char* LOADING_TITLE = "loading.title";
    // Shown once when the loading screen ends, after an unreadable store was set aside at start.
    static constexpr const char* LOADING_DATA_SET_ASIDE = "loading.dataSetAside";

    // Menu bar, top bar and start-game box. The daily button, the daily screen's title and the mode label of a daily
    // game use MENU_DAILY; the theme screen's title MENU_THEME; the options screen's title MENU_OPTIONS; the
    // game-complete screen's score, moves and time labels the top bar's MENU_SCORE, MENU_MOVES, MENU_TIME.
    static constexpr const char* MENU_START = "menu.start";
    static constexpr const char* MENU_HINT = "menu.hint";
    static constexpr const char* MENU_UNDO = "menu.undo";
    static constexpr const char* MENU_THEME = "menu.theme";
    static constexpr const char* MENU_OPTIONS = "menu.options";
    static constexpr const char* MENU_DAILY = "menu.daily";
    static constexpr const char* MENU_CLASSICS = "menu.classics";
    static constexpr const char* MENU_SCORE = "menu.score";
    static constexpr const char* MENU_TIME = "menu.time";
    static constexpr const char* MENU_MOVES = "menu.moves";
    static constexpr const char* MENU_THEME_WIN_TIP = "menu.themeWinTip";
    static constexpr const char* MENU_VEDIO_AD_UNAVAILABLE = "menu.vedioAdUnavailable";
    static constexpr const char* START_NEW_GAME = "start.newGame";
    static constexpr const char* START_REPLAY = "start.replay";
    static constexpr const char* START_STATISTICS = "start.statistics";
    static constexpr const char* START_WATCH_SOLUTION = "start.watchSolution";

    // Watching a deal's solution, finishing a game for the player, and a replay that stops.
    static constexpr const char* SOLUTION_CONFIRM_WATCH = "solution.confirmWatch";
    static constexpr const char* SOLUTION_WATCHING = "solution.watching";
    static constexpr const char* SOLUTION_PAUSE = "solution.pause";
    static constexpr const char* SOLUTION_RESUME = "solution.resume";
    static constexpr const char* SOLUTION_FASTER = "solution.faster";
    static constexpr const char* SOLUTION_STOP = "solution.stop";
    static constexpr const char* SOLUTION_PLAYED = "solution.played";
    static constexpr const char* SOLUTION_NONE = "solution.none";
    static constexpr const char* SOLUTION_STOPPED = "solution.stopped";
    static constexpr const char* SOLUTION_FINISH = "solution.finish";
    static constexpr const char* SOLUTION_FINISHING = "solution.finishing";
    static constexpr const char* SOLUTION_CANNOT_FINISH = "solution.cannotFinish";

    // Options screen, mode picker and languages screen (titled OPTION_MODE and OPTION_LANGUAGE).
    static constexpr const char* OPTION_AUTO_HINT = "option.autoHint";
    static constexpr const char* OPTION_SOUND = "option.sound";
    static constexpr const char* OPTION_ORIENTATION = "option.orientation";
    static constexpr const char* OPTION_PORTRAIT = "option.portrait";
    static constexpr const char* OPTION_LANDSCAPE = "option.landscape";
    static constexpr const char* OPTION_MODE = "option.mode";
    static constexpr const char* OPTION_LANGUAGE = "option.language";
    static constexpr const char* OPTION_DEVELOPER = "option.developer";
    static constexpr const char* OPTION_CLASSICS_EASY = "option.Classics_Easy";
    static constexpr const char* OPTION_CLASSICS_EXPERT = "option.Classics_Expert";
    static constexpr const char* OPTION_CLASSICS_MASTER = "option.Classics_Master";
    static constexpr const char* OPTION_ZANDOR1 = "option.Zandor1";
    static constexpr const char* OPTION_ZANDOR2 = "option.Zandor2";
    static constexpr const char* OPTION_DEAL_TIP = "option.dealTip";
    static constexpr const char* OPTION_SUIT_TIP = "option.suitTip";

    // Game-complete screen; its new-game button is START_NEW_GAME, its record label STATISTICS_BEST_SCORE.
    static constexpr const char* COMPLETE_TITLE = "complete.title";
    static constexpr const char* COMPLETE_TODAY = "complete.today";
    static constexpr const char* COMPLETE_DAILY_COMPLETE = "complete.dailyComplete";
    static constexpr const char* COMPLETE_NEXT_LEVEL = "complete.nextLevel";

    // Daily calendar; the replay button is START_REPLAY.
    static constexpr const char* DAILY_TOTAL = "daily.total";
    static constexpr const char* DAILY_SOLVED = "daily.solved";
    static constexpr const char* DAILY_UNSOLVED = "daily.unsolved";
    static constexpr const char* DAILY_PLAY = "daily.play";
    static constexpr const char* DAILY_CROWN_EARNED = "daily.crownEarned";
    static constexpr const char* DAILY_MEDAL_EARNED = "daily.medalEarned";

    // Statistics screen, titled START_STATISTICS.
    static constexpr const char* STATISTICS_GAMES_PLAYED = "statistics.gamesPlayed";
    static constexpr const char* STATISTICS_GAMES_WON = "statistics.gamesWon";
    static constexpr const char* STATISTICS_WIN_STREAK = "statistics.winStreak";
    static constexpr const char* STATISTICS_WIN_RATE = "statistics.winRate";
    static constexpr const char* STATISTICS_BEST_MOVES = "statistics.bestMoves";
    static constexpr const char* STATISTICS_BEST_TIME = "statistics.bestTime";
    static constexpr const char* STATISTICS_BEST_SCORE = "statistics.bestScore";
    static constexpr const char* STATISTICS_TOTAL_SCORE = "statistics.totalScore";
    static constexpr const char* STATISTICS_RESET = "statistics.reset";
    static constexpr const char* STATISTICS_RESET_CONFIRM = "statistice.resetConfirm";

    // Theme screen and new-theme tip.
    static constexpr const char* THEME_APPLY = "theme.apply";
    static constexpr const char* THEME_IN_USE = "theme.inUse";
    static constexpr const char* THEME_NEW_TITLE = "theme.newTitle";
    static constexpr const char* THEME_NEW_TIP = "theme.newTip";

    // Rating prompt and quit window.
    static constexpr const char* RATE_TITLE = "rate.title";
    static constexpr const char* RATE_MESSAGE = "rate.message";
    static constexpr const char* RATE_SUBMIT = "rate.submit";
    static constexpr const char* RATE_LATER = "rate.later";
    static constexpr const char* QUIT_MESSAGE = "quit.message";

    // The calendar's weekday headers, Sunday first.
    static constexpr std::array<const char*, 7> WEEKDAYS = {"daily.sun", "daily.mon", "daily.tue", "daily.wed",
                                                            "daily.thu", "daily.fri", "daily.sat"};
    // The calendar's month titles by month number - 1: the English month names are the keys.
    static constexpr std::array<const char*, 12> MONTHS = {"January",   "February", "March",    "April",
                                                           "May",       "June",     "July",     "August",
                                                           "September", "October",  "November", "December"};
};

}  // namespace TorvelGame
