#pragma once
// Items joined into groups one pair at a time (wires into lines, segments into runs), each
// group named by one of its items.
#include <QVector>
#include <numeric>

namespace drimo::gui {

class DisjointSets {
  public:
    explicit DisjointSets(qsizetype n) : up_(n) { std::iota(up_.begin(), up_.end(), 0); }

    int root(int x) {
        while (up_[x] != x) x = up_[x] = up_[up_[x]];
        return x;
    }
    void join(int a, int b) { up_[root(a)] = root(b); }
    qsizetype size() const { return up_.size(); }

  private:
    QVector<int> up_;
};

}  // namespace drimo::gui
