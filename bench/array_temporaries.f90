! Array temporaries: an ALLOCATABLE array made and freed once per pass, the
! sizes of bench_array_temporaries.
!   gf_array_temporaries PAIRS
program array_temporaries
  implicit none
  integer, allocatable :: t(:)
  character(len=16) :: arg
  integer(8) :: pairs, k, total

  call get_command_argument(1, arg); read (arg, *) pairs
  total = 0
  do k = 0, pairs - 1
    allocate (t(16 + iand(k, 63_8)))
    t(1) = int(k)
    total = total + t(1)
    deallocate (t)
  end do
  print '(i0)', total
end program
