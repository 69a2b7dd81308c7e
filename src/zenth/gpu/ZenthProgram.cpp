/*
 * Uploads a shader program by handing it to its context manager.
 */
#include "zenth/gpu/ZenthProgram.h"

#include "zenth/gpu/ContextManager.h"

namespace zenth {

void ZenthProgram::upload() {
    _context.uploadProgram(*this);
}

}  // namespace zenth
