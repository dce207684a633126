#include "cbf_codec.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace picture {

namespace {

constexpr int Size = cga::ScreenBytes;
// Decoding stops once the output position reaches this.
constexpr int Goal = Size - 1;

enum class Kind : std::uint8_t { Run, LongRun, Pair, Literal };

struct Step {
  int cost = std::numeric_limits<int>::max();
  int next = 0;
  Kind kind = Kind::Literal;
};

// Minimum over a range of positions of cost-to-finish, as positions are
// filled in from the end backwards.
class RangeMin {
 public:
  explicit RangeMin(int n) : size_(1) {
    while (size_ < n) size_ *= 2;
    tree_.assign(2 * size_, {std::numeric_limits<int>::max(), 0});
  }
  void Set(int i, int value) {
    i += size_;
    tree_[i] = {value, i - size_};
    for (i /= 2; i >= 1; i /= 2) tree_[i] = std::min(tree_[2 * i], tree_[2 * i + 1]);
  }
  // The smallest value in [lo, hi] and where it is (the first such place on a tie).
  std::pair<int, int> Min(int lo, int hi) const {
    std::pair<int, int> best{std::numeric_limits<int>::max(), 0};
    for (lo += size_, hi += size_ + 1; lo < hi; lo /= 2, hi /= 2) {
      if (lo & 1) best = std::min(best, tree_[lo++]);
      if (hi & 1) best = std::min(best, tree_[--hi]);
    }
    return best;
  }

 private:
  int size_;
  std::vector<std::pair<int, int>> tree_;
};

}  // namespace

bool IsUnshownByte(int offset) {
  return (offset & 0x1FFF) >= 8000;
}

std::vector<std::uint8_t> EncodeCbf(const std::uint8_t* screen) {
  // care[i]: the byte is shown, so the decoded value must match.
  std::vector<bool> care(Size);
  for (int i = 0; i < Size; ++i) care[i] = !IsUnshownByte(i);

  // runValue[i], runLength[i]: the longest stretch from i that one byte value
  // fills (don't-care bytes match any value; the value is that of the first
  // shown byte, or 0 when none is shown).
  std::vector<std::uint8_t> runValue(Size + 1, 0);
  std::vector<int> runLength(Size + 1, 0);
  for (int i = Size - 1; i >= 0; --i) {
    if (!care[i]) {
      runValue[i] = runValue[i + 1];
      runLength[i] = runLength[i + 1] + 1;
    } else if (i + 1 < Size && runLength[i + 1] > 0 && runValue[i + 1] == screen[i]) {
      runValue[i] = screen[i];
      runLength[i] = runLength[i + 1] + 1;
    } else {
      // A stretch of don't-care bytes right after i takes i's value.
      int length = 1;
      while (i + length < Size && !care[i + length]) ++length;
      if (i + length < Size && screen[i + length] == screen[i]) length += runLength[i + length];
      runValue[i] = screen[i];
      runLength[i] = length;
    }
  }

  std::vector<Step> best(Size + 1);
  RangeMin finish(Size + 1);
  for (int i = Goal; i <= Size; ++i) {
    best[i].cost = 0;
    finish.Set(i, 0);
  }
  for (int i = Goal - 1; i >= 0; --i) {
    Step step;
    auto consider = [&](int cost, int next, Kind kind) {
      if (cost < step.cost) step = {cost, next, kind};
    };
    int run = std::min(runLength[i], Size - i);
    {
      auto [cost, next] = finish.Min(i + 1, i + std::min(run, 64));
      consider(2 + cost, next, Kind::Run);
    }
    if (run > 64) {
      auto [cost, next] = finish.Min(i + 65, i + std::min(run, 16384));
      consider(3 + cost, next, Kind::LongRun);
    }
    for (int n = 1; n <= 63 && i + n <= Size; ++n)
      consider(1 + n + best[i + n].cost, i + n, Kind::Literal);
    // Pair runs: a b a b ... a, 2n + 1 bytes, with the stray b written at
    // i + 2n + 1, which must still lie inside the screen.
    if (care[i] && i + 1 < Size) {
      std::uint8_t a = screen[i], b = screen[i + 1];
      bool bFree = !care[i + 1];
      for (int n = 1; n <= 63 && i + 2 * n + 1 < Size; ++n) {
        int p = i + 2 * n - 1;  // a "b" place
        if (care[p]) {
          if (bFree) {
            b = screen[p];
            bFree = false;
          } else if (screen[p] != b) {
            break;
          }
        }
        if (care[p + 1] && screen[p + 1] != a) break;
        consider(3 + best[i + 2 * n + 1].cost, i + 2 * n + 1, Kind::Pair);
      }
    }
    best[i] = step;
    finish.Set(i, step.cost);
  }

  // Second pass: walk the chosen steps forwards, writing the operations. A
  // pair run's "b" is taken again from the first shown b place.
  std::vector<std::uint8_t> out;
  int i = 0;
  while (i < Goal) {
    const Step& step = best[i];
    int length = step.next - i;
    switch (step.kind) {
      case Kind::Run:
        out.push_back(static_cast<std::uint8_t>(length - 1));
        out.push_back(runValue[i]);
        break;
      case Kind::LongRun:
        out.push_back(static_cast<std::uint8_t>(0x80 | ((length - 1) >> 8)));
        out.push_back(static_cast<std::uint8_t>((length - 1) & 0xFF));
        out.push_back(runValue[i]);
        break;
      case Kind::Literal:
        out.push_back(static_cast<std::uint8_t>(0xC0 | length));
        for (int k = 0; k < length; ++k) out.push_back(care[i + k] ? screen[i + k] : 0);
        break;
      case Kind::Pair: {
        int n = (length - 1) / 2;
        std::uint8_t b = 0;
        for (int p = i + 1; p < step.next; p += 2) {
          if (care[p]) {
            b = screen[p];
            break;
          }
        }
        out.push_back(static_cast<std::uint8_t>(0x40 | n));
        out.push_back(screen[i]);
        out.push_back(b);
        break;
      }
    }
    i = step.next;
  }
  return out;
}

std::vector<std::uint8_t> DecodeCbf(const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> screen(Size, 0);
  size_t in = 0;
  int out = 0;
  auto byteAt = [&](size_t k) {
    if (k >= data.size()) throw std::runtime_error("picture data ends before the screen is full");
    return data[k];
  };
  auto put = [&](int at, std::uint8_t value) {
    if (at >= Size) throw std::runtime_error("picture data writes past the end of the screen");
    screen[at] = value;
  };
  while (out < Goal) {
    std::uint8_t op = byteAt(in);
    int n = op & 63;
    if (op < 64) {
      std::uint8_t v = byteAt(in + 1);
      in += 2;
      for (int k = 0; k <= n; ++k) put(out + k, v);
      out += n + 1;
    } else if (op < 128) {
      std::uint8_t a = byteAt(in + 1), b = byteAt(in + 2);
      in += 3;
      for (int k = 0; k <= n; ++k) {
        put(out + 2 * k, a);
        put(out + 2 * k + 1, b);
      }
      out += 2 * n + 1;
    } else if (op < 192) {
      int m = n * 256 + byteAt(in + 1);
      std::uint8_t v = byteAt(in + 2);
      in += 3;
      for (int k = 0; k <= m; ++k) put(out + k, v);
      out += m + 1;
    } else {
      in += 1;
      for (int k = 0; k < n; ++k) put(out + k, byteAt(in + k));
      in += n;
      out += n;
    }
  }
  return screen;
}

}  // namespace picture
