// Knight 6x6 positions (mode 3) used by the window tests, as rows of numbers (0 = empty).
#pragma once

namespace boards {

inline constexpr int kKnight6 = 3;

// A complete path.
inline constexpr const char* kTour = " 1 34 17 32 23 36\n"
                                     "16 25  2 35 18 31\n"
                                     " 7 12 33 24  3 22\n"
                                     "26 15  8 21 30 19\n"
                                     "11  6 13 28  9  4\n"
                                     "14 27 10  5 20 29\n";

// The same path up to 20 (head at row 5, column 4; 21 would go on row 3, column 3).
inline constexpr const char* kTwenty = " 1  0 17  0  0  0\n"
                                       "16  0  2  0 18  0\n"
                                       " 7 12  0  0  3  0\n"
                                       " 0 15  8  0  0 19\n"
                                       "11  6 13  0  9  4\n"
                                       "14  0 10  5 20  0\n";

// The same path up to 35: the last empty cell (row 0, column 5) completes it.
inline constexpr const char* kThirtyFive = " 1 34 17 32 23  0\n"
                                           "16 25  2 35 18 31\n"
                                           " 7 12 33 24  3 22\n"
                                           "26 15  8 21 30 19\n"
                                           "11  6 13 28  9  4\n"
                                           "14 27 10  5 20 29\n";

// Five numbers after which row 5, column 0 is a dead end: both its moves lead to filled cells.
inline constexpr const char* kFive = "1 0 0 0 0 0\n"
                                     "0 0 2 0 0 0\n"
                                     "0 0 0 4 0 0\n"
                                     "0 3 0 0 0 0\n"
                                     "0 0 5 0 0 0\n"
                                     "0 0 0 0 0 0\n";

// Seven numbers from which no path fills the board; a search allowed to take them back completes one.
inline constexpr const char* kSevenNoCompletion = "0 0 0 0 0 0\n"
                                                  "0 0 0 6 1 0\n"
                                                  "0 7 0 0 0 0\n"
                                                  "0 0 0 0 5 2\n"
                                                  "0 0 0 3 0 0\n"
                                                  "0 0 0 0 0 4\n";

inline constexpr const char* kEmpty = "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n"
                                      "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n";

} // namespace boards
