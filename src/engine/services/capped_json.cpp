#include "engine/services/capped_json.h"

namespace engine {
namespace {

using json = nlohmann::json;

/// Builds the tree through nlohmann's own builder until a value opens too deep; from then on it
/// only lets the parser read on, so a later syntax error is still reported. One plain handler
/// instead of a parse callback: no std::function and no second tree builder in the program.
class CappedSax {
 public:
  CappedSax(json& result, int maxDepth, bool allowExceptions) : dom_(result, allowExceptions), maxDepth_(maxDepth) {}

  bool null() { return tooDeep_ || dom_.null(); }
  bool boolean(bool v) { return tooDeep_ || dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return tooDeep_ || dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return tooDeep_ || dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& text) {
    return tooDeep_ || dom_.number_float(v, text);
  }
  bool string(json::string_t& v) { return tooDeep_ || dom_.string(v); }
  bool binary(json::binary_t& v) { return tooDeep_ || dom_.binary(v); }
  bool key(json::string_t& v) { return tooDeep_ || dom_.key(v); }
  bool start_object(std::size_t size) { return Open() || dom_.start_object(size); }
  bool end_object() { return Close() || dom_.end_object(); }
  bool start_array(std::size_t size) { return Open() || dom_.start_array(size); }
  bool end_array() { return Close() || dom_.end_array(); }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
    return dom_.parse_error(position, token, error);
  }

  bool tooDeep() const { return tooDeep_; }
  bool errored() const { return dom_.is_errored(); }

 private:
  /// True when the value is not built (it or one around it is too deep).
  bool Open() {
    if (depth_++ >= maxDepth_) tooDeep_ = true;
    return tooDeep_;
  }
  bool Close() {
    --depth_;
    return tooDeep_;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int maxDepth_;
  int depth_ = 0;  // objects and arrays open around the next value
  bool tooDeep_ = false;
};

}  // namespace

CappedJson ParseCappedJson(std::string_view text, int maxDepth, bool allowExceptions) {
  CappedJson out;
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    out.nulAt = nul;
    out.value = json(json::value_t::discarded);
    return out;
  }
  CappedSax sax(out.value, maxDepth, allowExceptions);
  json::sax_parse(text.begin(), text.end(), &sax);
  if (sax.errored()) out.value = json(json::value_t::discarded);
  out.tooDeep = sax.tooDeep();
  return out;
}

}  // namespace engine
