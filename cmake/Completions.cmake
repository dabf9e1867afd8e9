# Writes bash and zsh completion for the driver from its own help texts, so
# that the completion knows every command and option the build has.
#
#   cmake -DDRIVER=path/quiltane -DBASH=out/quiltane -DZSH=out/_quiltane -P Completions.cmake

cmake_minimum_required(VERSION 3.25)

function(help_lines out)
  execute_process(COMMAND ${DRIVER} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "completions: `quiltane ${ARGN} --help` failed (${status})")
  endif()
  # CMake lists split at ";"; the help texts are only read for names and
  # short descriptions, so a ";" may become ",".
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The text quoted for a single-quoted shell word.
function(shell_quoted out text)
  string(REPLACE "'" "'\\''" text "${text}")
  set(${out} "'${text}'" PARENT_SCOPE)
endfunction()

# name:description for zsh's _describe (a ":" in either escaped).
function(zsh_item out name description)
  string(REPLACE ":" "\\:" description "${description}")
  shell_quoted(quoted "${name}:${description}")
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

set(leading_options "-h;--help;-V;--version;--quiet")
set(zsh_leading "'-h:show this help' '--help:show this help' '-V:show the version' '--version:show the version' '--quiet:print no warnings'")

help_lines(overall)
set(commands "")
set(section "")
foreach(line IN LISTS overall)
  if(line MATCHES "^([a-z]+):$")
    set(section "${CMAKE_MATCH_1}")
  elseif(section STREQUAL "commands" AND line MATCHES "^  ([a-z][-a-z]*)  +(.*)$")
    list(APPEND commands "${CMAKE_MATCH_1}")
    set(summary_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
if(NOT commands)
  message(FATAL_ERROR "completions: no commands in `quiltane --help`")
endif()

set(bash_cases "")
set(zsh_cases "")
set(zsh_commands "")
foreach(command IN LISTS commands)
  help_lines(lines ${command})
  set(names "")
  set(zsh_options "")
  set(section "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([a-z]+):$")
      set(section "${CMAKE_MATCH_1}")
    elseif(section STREQUAL "options" AND line MATCHES "^  (-h, )?(-[-a-zA-Z]+)( [^ ]+)?  +(.*)$")
      set(help "${CMAKE_MATCH_4}")
      if(CMAKE_MATCH_1)
        list(APPEND names "-h")
        zsh_item(item "-h" "${help}")
        string(APPEND zsh_options " ${item}")
      endif()
      list(APPEND names "${CMAKE_MATCH_2}")
      zsh_item(item "${CMAKE_MATCH_2}" "${help}")
      string(APPEND zsh_options " ${item}")
    endif()
  endforeach()
  list(JOIN names " " names)
  string(APPEND bash_cases "        ${command}) options=\"${names}\" ,,\n")
  string(APPEND zsh_cases "    ${command}) options=(${zsh_options}) ,,\n")
  zsh_item(item "${command}" "${summary_${command}}")
  string(APPEND zsh_commands "    ${item}\n")
endforeach()
# The case branches end in ";;", which a CMake list would split.
string(REPLACE ",,\n" ";;\n" bash_cases "${bash_cases}")
string(REPLACE ",,\n" ";;\n" zsh_cases "${zsh_cases}")
list(JOIN commands " " command_words)
list(JOIN leading_options " " leading_words)

file(WRITE ${BASH} "# bash completion for quiltane (made from its help texts by the build)
_quiltane()
{
    local cur=\${COMP_WORDS[COMP_CWORD]} command='' options='' i
    for ((i = 1; i < COMP_CWORD; i++)); do
        if [[ \${COMP_WORDS[i]} != -* ]]; then
            command=\${COMP_WORDS[i]}
            break
        fi
    done
    if [[ -z \$command ]]; then
        COMPREPLY=(\$(compgen -W '${leading_words} help ${command_words}' -- \"\$cur\"))
        return
    fi
    case \$command in
        help) COMPREPLY=(\$(compgen -W '${command_words}' -- \"\$cur\")) ; return ;;
${bash_cases}        *) return ;;
    esac
    if [[ \$cur == -* ]]; then
        COMPREPLY=(\$(compgen -W \"\$options\" -- \"\$cur\"))
    else
        COMPREPLY=()  # arguments are files: bash's default completion
    fi
}
complete -o default -F _quiltane quiltane
")

file(WRITE ${ZSH} "#compdef quiltane
# zsh completion for quiltane (made from its help texts by the build)
local -a commands leading options
local command i
commands=(
${zsh_commands})
leading=(${zsh_leading})
for (( i = 2; i < CURRENT; i++ )); do
  if [[ \${words[i]} != -* ]]; then
    command=\${words[i]}
    break
  fi
done
if [[ -z \$command ]]; then
  if [[ \$PREFIX == -* ]]; then
    _describe -t options option leading
  else
    _describe -t commands command commands
  fi
  return
fi
case \$command in
  help) _describe -t commands command commands ; return ;;
${zsh_cases}esac
if [[ \$PREFIX == -* ]]; then
  _describe -t options option options
else
  _files
fi
")
