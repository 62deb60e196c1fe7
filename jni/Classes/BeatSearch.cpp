/*
 * Searches a hand for a play that beats the desk, stopping at the first selection the seat
 * accepts.
 */
#include "BeatSearch.h"

#include <vector>

bool CanBeatDesk(CPlayer &seat, const VecCard &desk)
{
    if (desk.empty())
        return false;
    const int n = seat.GetHandCardNum();
    if (n == 13 && seat.isHandDragon())
        return true;
    const int k = static_cast<int>(desk.size());
    if (k > n)
        return false;
    // Every k-subset of positions, in lexicographic order.
    std::vector<int> index(k);
    for (int i = 0; i < k; ++i)
        index[i] = i;
    while (true) {
        std::vector<int> selection = index;
        if (seat.SelCard_Can_Follow_OutCard(desk, selection))
            return true;
        int i = k - 1;
        // Finds the rightmost position that can still move: with n = 5 and k = 3, 0 1 4 is
        // followed by 0 2 3.
        while (i >= 0 && index[i] == n - k + i)
            --i;
        if (i < 0)
            return false;
        ++index[i];
        for (int j = i + 1; j < k; ++j)
            index[j] = index[j - 1] + 1;
    }
}
