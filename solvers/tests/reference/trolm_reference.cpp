/*
 * Puts rows that share a code, directly or through other rows, into one group and writes the row
 * numbers of each group on a line. Rows are taken in order, and gr holds the labels of those seen
 * so far. A row that matches no earlier one opens a new label.
 */
#include "reference.h"

#include <algorithm>
#include <sstream>

namespace reference {

std::string trolm(std::string_view input) {
    std::istringstream fin{std::string(input)};
    fin.unsetf(std::ios::basefield);
    std::ostringstream fout;

    long long n = 0, k = 0;
    fin >> n >> k;
    std::vector<std::vector<long long>> a(n + 1, std::vector<long long>(k + 1));
    for (long long i = 1; i <= n; ++i)
        for (long long j = 1; j <= k; ++j) fin >> a[i][j];

    long long nro = 0;
    std::vector<long long> gr(n + 1, 0);
    for (long long i = 1; i <= n; ++i) {
        int gasit = 0;
        // The marks of row i's codes, built once per row.
        std::vector<long long> trolm(a[i].begin() + 1, a[i].end());
        std::sort(trolm.begin(), trolm.end());
        for (long long j = 1; j <= i - 1; ++j) {
            int gasit1 = 0;
            for (long long l = 1; l <= k; ++l)
                if (std::binary_search(trolm.begin(), trolm.end(), a[j][l])) {
                    gasit1 = 1;
                    break;
                }
            if (gasit1 == 1) {
                gasit = 1;
                if (gr[i] == 0) {
                    gr[i] = gr[j];
                } else {
                    // Row i already has a label, so row j's group is merged into it. If rows 1 and
                    // 2 have labels 1 and 2 and row 3 matches both, it takes 1 and then turns
                    // label 2 into 1.
                    const long long marca = gr[j];
                    for (long long l = 1; l <= i; ++l)
                        if (gr[l] == marca) gr[l] = gr[i];
                }
            }
        }
        if (gasit == 0) {
            ++nro;
            gr[i] = nro;
        }
    }

    for (long long label = 1; label <= nro; ++label) {
        bool any = false;
        for (long long j = 1; j <= n; ++j)
            if (gr[j] == label) {
                fout << j << ' ';
                any = true;
            }
        // A label merged away has no rows left and must not leave a blank line.
        if (any) fout << '\n';
    }
    return fout.str();
}

} // namespace reference
