// The failure of a load whose bytes cannot be taken as text.
#ifndef BRLFORM_DOCUMENTS_LOAD_ERROR_H_
#define BRLFORM_DOCUMENTS_LOAD_ERROR_H_

#include <stdexcept>

namespace brlform {

// Bytes that cannot be decoded as the text their byte-order mark announces,
// or a text that holds a NUL character.
class ELoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_LOAD_ERROR_H_
