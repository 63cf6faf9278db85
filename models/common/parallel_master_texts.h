// The messages of the parallel bus masters, in Chinese and in English. The
// language switch picks one set when the master reads its properties.
#pragma once

namespace models {

// The write masters that poll a busy or ready flag after each write.
struct WriteMasterTexts {
  const char* status_read_queued;
  const char* status_read_back;  // "%s:%02XH" with read_word and the value
  const char* read_word;
  const char* busy_clear;
  const char* busy_set;
  const char* data_write;  // "...%02XH" with the byte
  const char* command_write;
};

// The masters that play read and write cycles and take a read's byte back.
struct ReadWriteTexts {
  const char* read_result;  // "【%s】%02XH" with read_word and the byte
  const char* read_word;
  const char* reading;
  const char* writing;
  const char* write_message;  // "【...】%02XH" with the direction, a target word and the byte
};

const WriteMasterTexts& WriteTexts(bool chinese);
const ReadWriteTexts& ReadWriteTextsIn(bool chinese);

}  // namespace models
