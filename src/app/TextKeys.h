#pragma once
// TextKeys: every key the game looks up in its text tables, with the placeholders each text
// carries. The tables in resources/Language hold exactly these keys, no more and no fewer (a
// test checks every table against this list), so a key is added here and in every table at once.
//
// Placeholders are the one-character marks the showing screen replaces: "*", "@" and "#". A
// text whose entry lists none must contain none of the three, so that a name or a plain label
// can never be mistaken for a mark when it is put into another text.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/Country.h"

// X(key, placeholders): one line per key; the key is also the constant's name.
#define TG_TEXT_KEYS(X)                                                                \
    /* Buttons of the generic pop-up. */                                               \
    X(Button_Yes, "")                                                                  \
    X(Button_No, "")                                                                   \
    X(Button_Ok, "")                                                                   \
    /* Names: countries by Country value, difficulties, a locked country. */           \
    X(Country_0, "")                                                                   \
    X(Country_1, "")                                                                   \
    X(Country_2, "")                                                                   \
    X(Difficulty_Beginner, "")                                                         \
    X(Difficulty_Expert, "")                                                           \
    X(Difficulty_Master, "")                                                           \
    X(Main_Locked, "")                                                                 \
    /* Difficulty cards: landmarks standing, goal tier, what a clear opens. */         \
    X(Difficulty_Found, "*")                                                           \
    X(Difficulty_Max, "*")                                                             \
    X(Difficulty_Reward_Text01, "*@") /* country, difficulty */                        \
    X(Difficulty_Reward_Text02, "*")  /* country */                                    \
    X(Difficulty_Reward_Text03, "*")  /* building */                                   \
    /* Result panel. */                                                                \
    X(Finish_Title, "*")  /* country */                                                \
    X(Finish_Text, "*")   /* landmark building */                                      \
    X(Finish_Text2, "*@") /* landmark building, tiers missing */                       \
    X(Finish_Text3, "*")  /* country */                                                \
    /* Gifts, the gift balloon and the start gift. */                                  \
    X(Gift_Title, "")                                                                  \
    X(Gift_Get, "")                                                                    \
    X(Gift_Got, "")                                                                    \
    X(Pop_Gift_Title, "")                                                              \
    X(Pop_Gift_Gift02, "")                                                             \
    X(Pop_Gift_Highest02, "*@") /* tier, building */                                   \
    /* Settings and the loading indicator. */                                          \
    X(Graphic_Level, "*")                                                              \
    X(Loading_Text, "")                                                                \
    /* Banners of the two targeted items. */                                           \
    X(Item_Magic_Use, "")                                                              \
    X(Item_Hammer_Use, "")                                                             \
    /* Login screen. */                                                                \
    X(Login_Title, "")                                                                 \
    X(Login_Text, "")                                                                  \
    X(Login_Guest, "")                                                                 \
    X(Login_Google, "")                                                                \
    X(Login_Gamecenter, "")                                                            \
    /* Missions by MissionType value: titles, and texts with their values. */          \
    X(Mission_Title00, "")                                                             \
    X(Mission_Title01, "")                                                             \
    X(Mission_Title02, "")                                                             \
    X(Mission_Title03, "")                                                             \
    X(Mission_Title04, "")                                                             \
    X(Mission_Title05, "")                                                             \
    X(Mission_Content00, "*@#") /* country, tier, building */                          \
    X(Mission_Content01, "*@")  /* country, difficulty */                              \
    X(Mission_Content02, "*")   /* country */                                          \
    X(Mission_Content03, "*@")  /* count, tier */                                      \
    X(Mission_Content04, "*")   /* count */                                            \
    X(Mission_Content05, "")                                                           \
    /* Pop-ups. */                                                                     \
    X(Pop_Caution_Title, "")                                                           \
    X(Pop_Caution_Continue, "")                                                        \
    X(Pop_Caution_Restart, "")                                                         \
    X(Pop_Caution_Data, "")                                                            \
    X(Pop_Exit_Title, "")                                                              \
    X(Pop_Exit_Text, "")                                                               \
    X(Pop_Quit_Title, "")                                                              \
    X(Pop_Quit_Text, "")                                                               \
    X(Pop_Save_Title, "") /* the save cannot be kept: at start, or a write */          \
    X(Pop_Save_Text1, "")                                                              \
    X(Pop_Save_Text2, "")                                                              \
    X(Pop_Notice_Title, "")                                                            \
    X(Pop_Notice_Text1, "")                                                            \
    X(Pop_Notice_Text2, "")                                                            \
    X(Pop_Review_Title, "")                                                            \
    X(Pop_Review_Text, "")                                                             \
    X(Pop_Unlock_Title, "")                                                            \
    X(Pop_Unlock_Text1, "*@")  /* difficulty to clear, difficulty it opens */          \
    X(Pop_Unlock_Text2, "*@#") /* previous country, difficulty, this country */        \
    /* Tutorial and collection viewer. */                                              \
    X(Tuto_Next, "")                                                                   \
    X(Tuto_View, "")                                                                   \
    X(Collection_Lv, "*")                                                              \
    /* Fixed labels of the screen layouts (bound with TextLocalizationController). */  \
    X(Button_Close, "")                                                                \
    X(Button_Play, "")                                                                 \
    X(Button_Restart, "")                                                              \
    X(Button_Continue, "")                                                             \
    X(Button_Share, "")                                                                \
    X(Button_World, "")                                                                \
    X(Button_Resume, "")                                                               \
    X(Button_Settings, "")                                                             \
    X(Button_Claim, "")                                                                \
    X(Button_Refill, "")                                                               \
    X(Button_Sort, "")                                                                 \
    X(Button_GiveUp, "")                                                               \
    X(Button_Gift, "")                                                                 \
    X(Button_Cancel, "")                                                               \
    X(Button_ToBoard, "")                                                              \
    X(NoMove_Title, "")                                                                \
    X(NoMove_Text, "")                                                                 \
    X(NoMove_Text2, "") /* once the sort is spent */                                   \
    X(Pause_Title, "")                                                                 \
    X(Setting_Title, "")                                                               \
    X(Setting_Music, "")                                                               \
    X(Setting_Sound, "")                                                               \
    X(Setting_Language, "")                                                            \
    X(Setting_Graphics, "")                                                            \
    X(Setting_Help, "")                                                                \
    X(Setting_Credits, "")                                                             \
    X(Setting_MoreGames, "")                                                           \
    X(Setting_LogIn, "")                                                               \
    X(Setting_LogOut, "")                                                              \
    X(Credit_Title, "")                                                                \
    X(Credit_Design, "")                                                               \
    X(Credit_Program, "")                                                              \
    X(Credit_Art, "")                                                                  \
    X(Credit_Sound, "")                                                                \
    X(Credit_Thanks, "")                                                               \
    X(Term_Title, "")                                                                  \
    X(Term_Text, "")                                                                   \
    X(Term_Privacy, "")                                                                \
    X(Term_Use, "")                                                                    \
    X(Term_View, "")                                                                   \
    X(Login_Welcome, "")                                                               \
    X(Login_Info, "")                                                                  \
    /* Transfer codes: the login's code field and the settings' code. */               \
    X(Login_TransferCode, "")                                                          \
    X(Login_TransferCode_Hint, "")                                                     \
    X(Login_Redeem, "")                                                                \
    X(Login_Code_Failed, "")                                                           \
    X(Login_Code_TooMany, "")                                                          \
    X(Login_No_Server, "*") /* the server's host:port */                               \
    /* The backup joined: the restore question's copies, and a backup out of reach. */ \
    X(Backup_Copy_Device, "@#") /* the best building, landmarks built */               \
    X(Backup_Copy_Server, "@#")                                                        \
    X(Backup_Copy_Nothing, "")                                                         \
    X(Backup_Unreachable, "")                                                          \
    X(Setting_TransferCode, "")                                                        \
    X(Setting_TransferCode_Text, "*") /* the code */                                   \
    X(Setting_TransferCode_Failed, "")                                                 \
    X(Mission_List_Title, "")                                                          \
    X(Mission_Info, "")                                                                \
    X(Mission_Complete, "")                                                            \
    X(Mission_Next, "")                                                                \
    X(Gift_Info, "")                                                                   \
    X(Gift_Next, "")                                                                   \
    X(StartGift_Title, "")                                                             \
    X(Share_Title, "")                                                                 \
    X(Share_Saved, "*")   /* the desktop copied the shared picture to this file */     \
    X(Share_Failed, "*")  /* and could not write into this folder */                   \
    X(Url_NotOpened, "*") /* no program on the desktop opened this address */          \
    X(Collection_Title, "")                                                            \
    X(Item_Received, "")                                                               \
    X(Difficulty_Cleared, "")                                                          \
    X(Tuto_Page01, "")                                                                 \
    X(Tuto_Page02, "")                                                                 \
    X(Tuto_Page03, "")                                                                 \
    X(Tuto_Page04, "")                                                                 \
    X(Tuto_Page05, "")

namespace tg {

class TextKeys {
public:
    // One key of the tables and the placeholder marks its text must carry (each once or more).
    struct Entry {
        std::string key;
        std::string_view placeholders;
    };

#define TG_TEXT_KEY_CONSTANT(name, marks) static constexpr std::string_view name = #name;
    TG_TEXT_KEYS(TG_TEXT_KEY_CONSTANT)
#undef TG_TEXT_KEY_CONSTANT

    // Key prefixes completed at run time.
    static constexpr std::string_view Country_ = "Country_";
    static constexpr std::string_view Mission_Title0 = "Mission_Title0";
    static constexpr std::string_view Mission_Content0 = "Mission_Content0";

    // Building tiers with a name, by Country: every tier up to the country's Master landmark.
    static constexpr std::array<int, 3> kBuildingTierCount = {13, 14, 15};

    // "Country_" + the Country value.
    static std::string CountryKey(int country);
    // "Mission_Title0" / "Mission_Content0" + the MissionType value.
    static std::string MissionTitleKey(int missionType);
    static std::string MissionContentKey(int missionType);

    // Every key of the tables, building names included, each once.
    static const std::vector<Entry>& All();
};

}  // namespace tg
