// A small strict JSON reader for tests: checks a text against the JSON
// grammar (RFC 8259) and gives the members of a top-level object in order,
// string values decoded, other values as their raw text.
#pragma once

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace json_check {

struct Member {
  std::string key;
  std::string value;  // decoded text of a string, raw text otherwise
  bool is_string = false;
};

class Reader {
 public:
  explicit Reader(const std::string &text) : s_(text) {}

  // True when the whole text is one JSON value; members_ holds the members
  // when that value is an object.
  bool parse() {
    skip_ws();
    bool ok = value(0, nullptr, nullptr);
    skip_ws();
    return ok && i_ == s_.size();
  }
  const std::vector<Member> &members() const { return members_; }
  std::string error() const { return "at offset " + std::to_string(i_); }

 private:
  bool value(int depth, std::string *out, bool *is_string) {
    if (depth > 64 || i_ >= s_.size()) return false;
    char c = s_[i_];
    size_t start = i_;
    bool ok;
    if (c == '{') {
      ok = object(depth);
    } else if (c == '[') {
      ok = array(depth);
    } else if (c == '"') {
      std::string text;
      ok = string(&text);
      if (ok && out) *out = text;
      if (is_string) *is_string = true;
      return ok;
    } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
      ok = number();
    } else {
      ok = literal("true") || literal("false") || literal("null");
    }
    if (ok && out) *out = s_.substr(start, i_ - start);
    return ok;
  }

  bool object(int depth) {
    ++i_;
    skip_ws();
    if (peek('}')) {
      ++i_;
      return true;
    }
    for (;;) {
      skip_ws();
      Member m;
      if (!peek('"') || !string(&m.key)) return false;
      skip_ws();
      if (!peek(':')) return false;
      ++i_;
      skip_ws();
      if (!value(depth + 1, &m.value, &m.is_string)) return false;
      if (depth == 0) members_.push_back(m);
      skip_ws();
      if (peek(',')) {
        ++i_;
        continue;
      }
      if (peek('}')) {
        ++i_;
        return true;
      }
      return false;
    }
  }

  bool array(int depth) {
    ++i_;
    skip_ws();
    if (peek(']')) {
      ++i_;
      return true;
    }
    for (;;) {
      skip_ws();
      if (!value(depth + 1, nullptr, nullptr)) return false;
      skip_ws();
      if (peek(',')) {
        ++i_;
        continue;
      }
      if (peek(']')) {
        ++i_;
        return true;
      }
      return false;
    }
  }

  bool string(std::string *out) {
    ++i_;  // opening quote
    while (i_ < s_.size()) {
      unsigned char c = static_cast<unsigned char>(s_[i_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;  // control bytes must be escaped
      if (c != '\\') {
        out->push_back(static_cast<char>(c));
        continue;
      }
      if (i_ >= s_.size()) return false;
      char e = s_[i_++];
      switch (e) {
        case '"': out->push_back('"'); break;
        case '\\': out->push_back('\\'); break;
        case '/': out->push_back('/'); break;
        case 'b': out->push_back('\b'); break;
        case 'f': out->push_back('\f'); break;
        case 'n': out->push_back('\n'); break;
        case 'r': out->push_back('\r'); break;
        case 't': out->push_back('\t'); break;
        case 'u': {
          if (i_ + 4 > s_.size()) return false;
          unsigned v = 0;
          for (int k = 0; k < 4; ++k) {
            char h = s_[i_++];
            if (!std::isxdigit(static_cast<unsigned char>(h))) return false;
            v = v * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(h))
                                                   ? h - '0'
                                                   : std::tolower(h) - 'a' + 10);
          }
          if (v < 0x80) out->push_back(static_cast<char>(v));
          else out->push_back('?');  // not needed by the tests
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }

  bool number() {
    if (peek('-')) ++i_;
    if (peek('0')) {
      ++i_;
    } else if (digit()) {
      while (digit()) ++i_;
    } else {
      return false;
    }
    if (peek('.')) {
      ++i_;
      if (!digit()) return false;
      while (digit()) ++i_;
    }
    if (peek('e') || peek('E')) {
      ++i_;
      if (peek('+') || peek('-')) ++i_;
      if (!digit()) return false;
      while (digit()) ++i_;
    }
    return true;
  }

  bool literal(const char *word) {
    std::string w(word);
    if (s_.compare(i_, w.size(), w) != 0) return false;
    i_ += w.size();
    return true;
  }

  bool digit() const {
    return i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]));
  }
  bool peek(char c) const { return i_ < s_.size() && s_[i_] == c; }
  void skip_ws() {
    while (i_ < s_.size() &&
           (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
      ++i_;
  }

  std::string s_;
  size_t i_ = 0;
  std::vector<Member> members_;
};

}  // namespace json_check
