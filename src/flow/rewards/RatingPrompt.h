#pragma once
// The store-rating question asked after some wins: a two-button system dialog, "LATER" or
// "RATE NOW". Once the player has chosen to rate ("Rated" stored as 1) it never comes up again.

namespace rating_prompt {

inline constexpr const char* kRatedKey = "Rated";

// Asks the question unless the player has rated already.
void ShowRateUsDialog();
// "RATE NOW": remembered for good, then the store page opens.
void OnRate();

}  // namespace rating_prompt
