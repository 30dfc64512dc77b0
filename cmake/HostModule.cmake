# host_module(<Name> [ENGINE_NATIVE] [REFLECTED] [LOADED_BY_NAME] [PLUGIN] [EDITOR_ONLY] [DIR <folder>]
#             [PART_DIRS <folders>...] [PUBLIC_DEPS <modules>...] [PRIVATE_DEPS <modules>...]
#             [LIBS <libraries>...])
#
# Builds one engine-style module as libHostEditor-<Name>.so from <folder>/Public, <folder>/Classes and
# <folder>/Private (<folder> defaults to the current source folder), the way the engine's build tool
# lays a module out:
#  - hidden symbol visibility; only what carries <NAME>_API is seen by other modules;
#  - Public/ (and Classes/) are include roots for dependants, Private/ only for the module itself; a
#    dependant sees the public folders of the modules it names and of their public dependencies, never
#    those of their private dependencies or LIBS;
#  - REFLECTED runs HeaderTool over the module's headers first and compiles what it writes;
#  - ENGINE_NATIVE builds with the language standard of the chosen engine line (C++17 for 5.1,
#    C++14 for 4.27), as plug-in code is compiled by that engine;
#  - the module registers itself with the module manager when its library is loaded, as a module linked
#    into the engine does, unless it is LOADED_BY_NAME: then its library exports InitializeModule and
#    the module manager opens it by name, as the engine loads a plug-in's module;
#  - PLUGIN (implies ENGINE_NATIVE and LOADED_BY_NAME) compiles it as the engine compiles a plug-in
#    module (see host_plugin_compile_checks);
#  - EDITOR_ONLY (implied for the modules under HostEditor/Source/Editor) marks the package of its
#    reflected types editor-only, as the engine's header tool does for an editor module;
#  - PART_DIRS are folders laid out as a module whose Public/, Classes/ and Private/ this module
#    compiles as its own, all but their <folder name>Module.cpp: for classes one engine line keeps in
#    a module of their own and the other inside another module.
function(host_module Name)
	cmake_parse_arguments(M "ENGINE_NATIVE;REFLECTED;LOADED_BY_NAME;PLUGIN;EDITOR_ONLY" "DIR" "PART_DIRS;PUBLIC_DEPS;PRIVATE_DEPS;LIBS" ${ARGN})
	if(M_UNPARSED_ARGUMENTS)
		message(FATAL_ERROR "host_module(${Name}): unknown arguments ${M_UNPARSED_ARGUMENTS}")
	endif()
	if(M_PLUGIN)
		set(M_ENGINE_NATIVE TRUE)
		set(M_LOADED_BY_NAME TRUE)
	endif()

	if(M_DIR)
		set(Dir "${M_DIR}")
	else()
		set(Dir "${CMAKE_CURRENT_SOURCE_DIR}")
	endif()
	file(GLOB_RECURSE Sources CONFIGURE_DEPENDS "${Dir}/Private/*.cpp")
	file(GLOB_RECURSE Headers CONFIGURE_DEPENDS "${Dir}/Public/*.h" "${Dir}/Classes/*.h" "${Dir}/Private/*.h")
	set(PartDirs "")
	foreach(PartDir IN LISTS M_PART_DIRS)
		get_filename_component(PartDir "${PartDir}" ABSOLUTE BASE_DIR "${Dir}")
		get_filename_component(PartName "${PartDir}" NAME)
		file(GLOB_RECURSE PartSources CONFIGURE_DEPENDS "${PartDir}/Private/*.cpp")
		list(REMOVE_ITEM PartSources "${PartDir}/Private/${PartName}Module.cpp")
		file(GLOB_RECURSE PartHeaders CONFIGURE_DEPENDS "${PartDir}/Public/*.h" "${PartDir}/Classes/*.h" "${PartDir}/Private/*.h")
		list(APPEND Sources ${PartSources})
		list(APPEND Headers ${PartHeaders})
		list(APPEND PartDirs "${PartDir}")
	endforeach()

	add_library(${Name} SHARED ${Sources} ${Headers})
	set_target_properties(${Name} PROPERTIES
		OUTPUT_NAME "HostEditor-${Name}"
		CXX_VISIBILITY_PRESET hidden
		VISIBILITY_INLINES_HIDDEN ON
		HOST_MODULE_DIR "${Dir}")
	string(TOUPPER "${Name}" Upper)
	target_compile_definitions(${Name}
		PUBLIC "${Upper}_API=DLLEXPORT"
		PRIVATE "UE_MODULE_NAME=\"${Name}\"")
	if(NOT M_LOADED_BY_NAME)
		target_compile_definitions(${Name} PRIVATE HOST_STATICALLY_LINKED_MODULE=1)
	endif()
	foreach(ModuleDir IN ITEMS "${Dir}" ${PartDirs})
		target_include_directories(${Name} PUBLIC "${ModuleDir}/Public" PRIVATE "${ModuleDir}/Private")
		if(EXISTS "${ModuleDir}/Classes")
			target_include_directories(${Name} PUBLIC "${ModuleDir}/Classes")
		endif()
	endforeach()
	target_link_options(${Name} PRIVATE "-Wl,--no-undefined")

	if(M_ENGINE_NATIVE)
		set_target_properties(${Name} PROPERTIES CXX_STANDARD ${HOST_PLUGIN_CXX_STANDARD})
	endif()

	if(M_REFLECTED)
		# The engine marks an editor module's script package editor-only: its classes are the editor's, not
		# a game's. The host's engine editor modules are those under Source/Editor.
		set(EditorOnlyFlag "")
		if(M_EDITOR_ONLY OR "${Dir}" MATCHES "/HostEditor/Source/Editor/")
			set(EditorOnlyFlag "--editor-only")
		endif()
		set(GenDir "${CMAKE_CURRENT_BINARY_DIR}/Inc/${Name}")
		set(Outputs "")
		set(Reflected "")
		foreach(Header IN LISTS Headers)
			# Only headers with reflection markup get generated files, as with the engine's tool.
			file(STRINGS "${Header}" Markup REGEX "^[ \t]*(UCLASS|USTRUCT|UENUM|UINTERFACE)[ \t]*\\(")
			if(Markup)
				get_filename_component(Stem "${Header}" NAME_WE)
				list(APPEND Reflected "${Header}")
				list(APPEND Outputs "${GenDir}/${Stem}.generated.h" "${GenDir}/${Stem}.gen.cpp")
			endif()
		endforeach()
		list(APPEND Outputs "${GenDir}/${Name}.init.gen.cpp")
		add_custom_command(
			OUTPUT ${Outputs}
			COMMAND HeaderTool --module "${Name}" ${EditorOnlyFlag} --output "${GenDir}" ${Reflected}
			DEPENDS HeaderTool ${Reflected}
			COMMENT "Generating reflection code for ${Name}"
			VERBATIM)
		list(FILTER Outputs INCLUDE REGEX "\\.cpp$")
		target_sources(${Name} PRIVATE ${Outputs})
		target_include_directories(${Name} PUBLIC "${GenDir}")
	endif()

	target_link_libraries(${Name} PUBLIC ${M_PUBLIC_DEPS} PRIVATE ${M_PRIVATE_DEPS} ${M_LIBS})

	if(M_PLUGIN)
		host_plugin_compile_checks(${Name})
	endif()
endfunction()

# host_plugin_compile_checks(<Module>)
#
# Compiles a plug-in module as the engine's build tool does in a project with the current build settings,
# so what would break a studio's build breaks this one:
#  - shadowing a name is an error (-Wshadow with -Werror);
#  - <Module>.Unity compiles all of the module's .cpp files as one translation unit, as the engine's
#    unity build merges them, so file-local names that clash and macros left defined are caught;
#  - <Module>.Headers compiles each of its public headers (Public/ and Classes/) on its own, so every
#    header includes what it uses.
# Both are part of the default build. The unity file is also the model of the module's compile command
# that the negative compile checks (Tests/CompileChecks) reuse.
function(host_plugin_compile_checks Name)
	target_compile_options(${Name} PRIVATE -Wshadow)

	get_target_property(Dir ${Name} HOST_MODULE_DIR)
	get_target_property(AllSources ${Name} SOURCES)
	set(ModuleSources "")
	foreach(Source IN LISTS AllSources)
		if(Source MATCHES "\\.cpp$" AND NOT Source MATCHES "\\.gen\\.cpp$")
			list(APPEND ModuleSources "${Source}")
		endif()
	endforeach()
	list(SORT ModuleSources)

	set(Intermediate "${CMAKE_BINARY_DIR}/Intermediate/${Name}")
	set(Content "// Generated: the module's .cpp files as one translation unit, as the engine's unity build.\n")
	foreach(Source IN LISTS ModuleSources)
		string(APPEND Content "#include \"${Source}\"\n")
	endforeach()
	file(CONFIGURE OUTPUT "${Intermediate}/Module.${Name}.cpp" CONTENT "${Content}" @ONLY)
	add_library(${Name}.Unity OBJECT "${Intermediate}/Module.${Name}.cpp")
	_host_same_compile_environment(${Name}.Unity ${Name})

	set(HeaderUnits "")
	foreach(Root Public Classes)
		file(GLOB_RECURSE PublicHeaders CONFIGURE_DEPENDS RELATIVE "${Dir}/${Root}" "${Dir}/${Root}/*.h")
		foreach(Header IN LISTS PublicHeaders)
			set(Unit "${Intermediate}/Headers/${Root}/${Header}.cpp")
			file(CONFIGURE OUTPUT "${Unit}"
				CONTENT "// Generated: the header alone, so it must include what it uses.\n#include \"${Header}\"\n"
				@ONLY)
			list(APPEND HeaderUnits "${Unit}")
		endforeach()
	endforeach()
	if(HeaderUnits)
		add_library(${Name}.Headers OBJECT ${HeaderUnits})
		_host_same_compile_environment(${Name}.Headers ${Name})
	endif()
endfunction()

# Compiles <Target> with the include folders, definitions, options and language standard of <Module>,
# after <Module>'s generated headers exist.
function(_host_same_compile_environment Target Module)
	target_include_directories(${Target} PRIVATE $<TARGET_PROPERTY:${Module},INCLUDE_DIRECTORIES>)
	target_compile_definitions(${Target} PRIVATE $<TARGET_PROPERTY:${Module},COMPILE_DEFINITIONS>)
	target_compile_options(${Target} PRIVATE $<TARGET_PROPERTY:${Module},COMPILE_OPTIONS>)
	get_target_property(Standard ${Module} CXX_STANDARD)
	set_target_properties(${Target} PROPERTIES
		CXX_STANDARD ${Standard}
		CXX_VISIBILITY_PRESET hidden
		VISIBILITY_INLINES_HIDDEN ON)
	add_dependencies(${Target} ${Module})
endfunction()

# host_add_module_folders(<glob>...): adds every folder the globs match that has a CMakeLists.txt, glob by
# glob and in name order within each, so a new module or test area needs no list to be edited.
function(host_add_module_folders)
	foreach(Pattern IN LISTS ARGN)
		file(GLOB Folders LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/${Pattern}")
		list(SORT Folders)
		foreach(Folder IN LISTS Folders)
			if(IS_DIRECTORY "${Folder}" AND EXISTS "${Folder}/CMakeLists.txt")
				add_subdirectory("${Folder}")
			endif()
		endforeach()
	endforeach()
endfunction()
